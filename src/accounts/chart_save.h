// What a save of a chart entry answers: the operations of the master and account windows
// (chart_operations.h) and of the party windows (party_operations.h). Every outcome but Saved
// leaves the chart and the counters as they were.
#pragma once

#include <QString>
#include <utility>

namespace accounts {

enum class ChartSaveOutcome {
    Saved,
    EmptyDescription,  // the description is blanks only
    DescriptionTaken,  // another entry has the description
    EntryMissing,      // the master chosen, or the entry to change, is no longer in the chart
    ArchiveInUse,      // another workstation kept the counter "conto" locked past the wait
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

// Tells the user why a save wrote nothing: a refusal with the window's text, the archive in
// use on another workstation, or nothing more for an archive error (its status check has
// spoken). Answers result.saved().
bool TellChartSaveOutcome(const ChartSaveResult& result, const ChartSaveTexts& texts);

}  // namespace accounts
