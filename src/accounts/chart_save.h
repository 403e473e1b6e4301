// What a save of a chart entry answers: the operations of the master and account windows
// (chart_operations.h) and of the party windows (party_operations.h). Every outcome but Saved
// leaves the chart and the counters as they were.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/records/company_year_records.h"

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

// Status-check positions of the registration of an entry: the reads inside its batch, the
// draws of the counter "conto", the add (also the batch's own), the commit.
struct EntryRegistrationPositions {
    int read;
    int counterRead;
    int counterWrite;
    int write;
    int commit;
};

// A step of a registration inside its batch, after the description check: completes the entry
// or refuses it (an outcome, nothing written).
using EntryPreparation = std::function<std::optional<ChartSaveOutcome>(core::ChartEntryRecord&)>;

// The registration of `entry` (its description trimmed, not empty; its type and master
// number set) under a new id from "conto", in one batch over "pr" and the chart under the
// counter's lock: inside it the description is checked free (DescriptionRefusal), `prepare`
// (when given) completes the entry, and the entry is added with its codes
// (core::store::RegisterEntry, a taken id skipped). Nothing is written unless the whole
// registration is.
ChartSaveResult RegisterNewEntry(core::ChartEntryRecord& entry,
                                 const EntryRegistrationPositions& at,
                                 const EntryPreparation& prepare = {});

// Status-check positions of the rewrite of one entry: the reads inside its batch, the write
// (also the batch's own), the commit.
struct EntryRewritePositions {
    int read;
    int write;
    int commit;
};

// The change of one entry of the chart, in one batch on the chart: inside it `description`
// is checked free but for `id` (DescriptionRefusal), the entry is read again by id - only that
// entry is rewritten, and only while `stillOfKind` accepts it (EntryMissing otherwise) - then
// `change` gives it its new fields and it is rewritten; the six amounts and every field
// `change` leaves stay as read. The caller has refused an empty description.
ChartSaveResult RewriteEntry(const QString& id, const QString& description,
                             const EntryRewritePositions& at,
                             const std::function<bool(const core::ChartEntryRecord&)>& stillOfKind,
                             const std::function<void(core::ChartEntryRecord&)>& change);

}  // namespace accounts
