// What a save of a chart entry answers: the operations of the master and account windows
// (chart_operations.h) and of the party windows (party_operations.h). Every outcome but Saved
// leaves the chart and the counters as they were.
#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace core {
class SaveScope;
}

namespace accounts {

enum class ChartSaveOutcome {
    Saved,
    EmptyDescription,  // the description is blanks only
    DescriptionTaken,  // another entry has the description
    EntryMissing,      // the master chosen, or the entry to change, is no longer in the chart
    ArchiveInUse,      // another workstation kept the counter "conto" locked past the wait
                       // (told by the save as its locks are released)
    Failed,            // an archive error, reported by the status check with its position
};

struct ChartSaveResult {
    ChartSaveResult(ChartSaveOutcome outcome = ChartSaveOutcome::Failed, QString id = {})
        : outcome(outcome), id(std::move(id)) {}

    ChartSaveOutcome outcome;
    QString id;  // the entry written (registrations: its new id)

    bool saved() const { return outcome == ChartSaveOutcome::Saved; }
};

// A window's refusal texts for the outcomes of its save.
struct ChartSaveTexts {
    QString emptyDescription{};
    QString emptyDescriptionTitle = QStringLiteral("Errore");
    QString descriptionTaken = QStringLiteral("Descrizione già registrata");
    QString entryMissing{};
};

// Tells the user why a save wrote nothing: a refusal with the window's text, or nothing more
// for an archive in use or an archive error (the save has told them). Answers result.saved().
bool TellChartSaveOutcome(const ChartSaveResult& result, const ChartSaveTexts& texts);

// Inside a save's batch, so that two workstations cannot both register one description: the
// description (without the blanks at its ends) looked up in the chart as it stands then, whose
// index compares case-folded. Nothing when no entry but `ownId` has it; DescriptionTaken; or
// Failed after a failed lookup, reported at `position`.
std::optional<ChartSaveOutcome> DescriptionRefusal(const QString& description,
                                                   const QString& ownId, int position);

// The outcome of a save whose scope did not start: ArchiveInUse or Failed.
ChartSaveOutcome NotStarted(const core::SaveScope& save);

}  // namespace accounts
