/*
 * Carries out the two kinds of save on the chart, adding an entry and rewriting one, and tells a
 * window's user why a save was turned down. Both follow one path: open a SaveScope, check the
 * description inside it, complete or reread the entry, write, commit. The first step that refuses
 * or fails returns its outcome before the commit, so nothing is kept. Refusals are put into words
 * only later, by TellChartSaveOutcome.
 */
#include "accounts/chart_save.h"

#include "core/reporter.h"
#include "core/save_scope.h"
#include "core/store/chart.h"

namespace accounts {

bool TellChartSaveOutcome(const ChartSaveResult& result, const ChartSaveTexts& texts) {
    switch (result.outcome) {
        case ChartSaveOutcome::Saved: return true;
        case ChartSaveOutcome::EmptyDescription:
            core::Refuse(texts.emptyDescription, texts.emptyDescriptionTitle);
            break;
        case ChartSaveOutcome::DescriptionTaken: core::Refuse(texts.descriptionTaken); break;
        case ChartSaveOutcome::EntryMissing: core::Refuse(texts.entryMissing); break;
        case ChartSaveOutcome::ArchiveInUse:
        case ChartSaveOutcome::Failed: break;
    }
    return false;
}

std::optional<ChartSaveOutcome> DescriptionRefusal(const QString& description,
                                                   const QString& ownId, int position) {
    using core::ChartEntryRecord;
    const auto found = core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex,
                                                           description.trimmed());
    if (found) {
        // An entry does not clash with itself: as the index compares case-folded, changing "Banca"
        // to "BANCA" finds the same id and passes.
        if (found.id == ownId) return std::nullopt;
        return ChartSaveOutcome::DescriptionTaken;
    }
    // A missing entry and a failed read both test false above, so the status tells them apart;
    // only a completed lookup leaves the description free.
    if (!found.failed()) return std::nullopt;
    core::CheckStatus(found.status, core::kOpRead, core::kArchiveChart, position);
    return ChartSaveOutcome::Failed;
}

ChartSaveOutcome NotStarted(const core::SaveScope& save) {
    return save.archiveInUse() ? ChartSaveOutcome::ArchiveInUse : ChartSaveOutcome::Failed;
}

ChartSaveResult RegisterNewEntry(core::ChartEntryRecord& entry,
                                 const EntryRegistrationPositions& at,
                                 const EntryPreparation& prepare) {
    namespace store = core::store;
    core::SaveScope save({store::kChartCounter}, {store::Archive::Counters, store::Archive::Chart},
                         store::Archive::Chart, at.write);
    if (!save.started()) return {NotStarted(save)};
    // A new entry has no id yet, so with an empty ownId any entry that holds the description is a
    // clash.
    if (const auto refusal = DescriptionRefusal(entry.description, {}, at.read)) return {*refusal};
    if (prepare) {
        if (const auto refusal = prepare(entry)) return {*refusal};
    }
    // The id is drawn after every refusal, so a refused registration never reaches the counter.
    const QString id = store::RegisterEntry(entry, {at.counterRead, at.counterWrite, at.write});
    // An empty id means the entry was not added, and the short circuit then skips the commit.
    if (id.isEmpty() || save.Commit(core::kArchiveChart, at.commit) != isam::kOk)
        return {ChartSaveOutcome::Failed};
    return {ChartSaveOutcome::Saved, id};
}

ChartSaveResult RewriteEntry(const QString& id, const QString& description,
                             const EntryRewritePositions& at,
                             const std::function<bool(const core::ChartEntryRecord&)>& stillOfKind,
                             const std::function<void(core::ChartEntryRecord&)>& change) {
    // The entry keeps its id, so no counter is locked here.
    core::SaveScope save({}, {core::store::Archive::Chart}, core::store::Archive::Chart, at.write);
    if (!save.started()) return {NotStarted(save), id};
    if (const auto refusal = DescriptionRefusal(description, id, at.read)) return {*refusal, id};
    const auto found = core::store::FindId<core::ChartEntryRecord>(id);
    if (found.failed()) {
        core::CheckStatus(found.status, core::kOpRead, core::kArchiveChart, at.read);
        return {ChartSaveOutcome::Failed, id};
    }
    // The presence test comes first because stillOfKind needs a record to look at.
    if (!found || !stillOfKind(*found)) return {ChartSaveOutcome::EntryMissing, id};
    core::ChartEntryRecord entry = *found;
    change(entry);
    if (const int status = core::store::Rewrite(id, entry); status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveChart, at.write);
        return {ChartSaveOutcome::Failed, id};
    }
    // A scope that has failed is not committed, even if the rewrite itself answered kOk.
    if (save.failed() || save.Commit(core::kArchiveChart, at.commit) != isam::kOk)
        return {ChartSaveOutcome::Failed, id};
    return {ChartSaveOutcome::Saved, id};
}

}  // namespace accounts
