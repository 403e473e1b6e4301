/*
 * Saves a new asset, a changed one or a plan typed by hand. The three saves share one order:
 * refuse figures beyond their limits before anything is opened, open the archive, start the save,
 * check what is stored, write, commit. The stored record is the authority on which plan rows the
 * yearly run has registered, so both rewrites take those flags from it and not from the window. A
 * return before the commit leaves the asset unchanged.
 */
#include "fixed_assets/asset_saves.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/reporter.h"
#include "core/records/fixed_asset_record.h"
#include "core/save_scope.h"
#include "core/store/drawn_keys.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/manual_plan.h"
#include "fixed_assets/plan_captions.h"
#include "isam/isam.h"
#include "platform/amounts.h"

namespace fixed_assets {

namespace {

// Status-check positions.
constexpr int kCounterReadPosition = 1150;
constexpr int kCounterWritePosition = 1151;
constexpr int kRegistrationWritePosition = 1152;
constexpr int kChangeWritePosition = 1153;
constexpr int kManualPlanWritePosition = 1159;
constexpr int kDescriptionReadPosition = 1160;
constexpr int kIdReadPosition = 1161;

constexpr int kRetryStep = 200;

constexpr const char* kAssetCounter = "ba";

// A read that answers anything but found or not found is an archive failure: checked at the
// position, answering false.
bool ReadAnswered(int status, int position) {
    if (status == isam::kOk || status == isam::kNotFound) return true;
    core::CheckStatus(status, core::kOpRead, core::kArchiveAssets, position);
    return false;
}

// True when another asset than `ownId` has the description; `failed` on a read failure.
bool DescriptionTakenByOther(const QString& description, const QString& ownId, bool& failed) {
    // A found asset counts as another one only if its id differs from `ownId`. A registration
    // passes an empty id, so whichever asset is found blocks it; a change passes its own id and
    // may keep its description. When `failed` is set the answer is false and means nothing, so
    // callers look at `failed` first.
    core::FixedAssetRecord other;
    QString otherId;
    const int status = FindAssetByDescription(description, other, &otherId);
    failed = !ReadAnswered(status, kDescriptionReadPosition);
    return status == isam::kOk && otherId != ownId;
}

// Reads the asset again by its id inside the save: Saved when it is there to be rewritten.
SaveResult ReadAgain(const QString& id, core::FixedAssetRecord& stored) {
    const int status = FindAssetById(id, stored);
    if (!ReadAnswered(status, kIdReadPosition)) return SaveResult::Failed;
    if (status == isam::kNotFound) return SaveResult::AssetGone;
    // A disposed asset is not rewritten. This also lets UpdateFixedAsset build a new record
    // without carrying over the disposal date and note.
    if (stored.disposed != 0) return SaveResult::AssetDisposed;
    return SaveResult::Saved;
}

// The common end of the two rewrites. The save is asked for a failure between write and commit, so
// that a write that went wrong is not committed.
SaveResult Rewrite(const QString& id, const core::FixedAssetRecord& record, int position,
                   core::SaveScope& save) {
    core::CheckStatus(core::store::Rewrite(id, record), core::kOpWrite, core::kArchiveAssets,
                      position);
    if (save.failed()) return SaveResult::Failed;
    if (save.Commit(core::kArchiveAssets, position) != isam::kOk) return SaveResult::Failed;
    return SaveResult::Saved;
}

}  // namespace

QString SaveResultText(SaveResult result, SaveWindow window) {
    switch (result) {
        case SaveResult::NotLoaded:
            return QStringLiteral("Non è stato caricato nessun bene ammortizzabile da variare");
        case SaveResult::DescriptionTaken:
            return window == SaveWindow::Registration
                       ? QStringLiteral("Bene ammortizzabile già presente")
                       : QStringLiteral("Descrizione già registrata");
        case SaveResult::IdsExhausted:
            return core::SeriesFullText(QString::fromLatin1(kAssetCounter));
        case SaveResult::AssetGone:
            return QStringLiteral("Il bene ammortizzabile non è più presente");
        case SaveResult::AssetDisposed:
            return QStringLiteral("Bene già dismesso");
        case SaveResult::RegisteredBeyondPlan:
            return QStringLiteral(
                "Nel frattempo è stato registrato l'ammortamento di un anno che "
                "il piano non contiene più: caricare di nuovo il bene "
                "ammortizzabile");
        // No text for these: a save that went well needs none, and the functions below give Failed
        // after the refusal or the status check has spoken.
        case SaveResult::Saved:
        case SaveResult::ArchiveInUse:
        case SaveResult::Failed:
            break;
    }
    return {};
}

QString SaveResultTitle(SaveResult result, SaveWindow window) {
    if (result == SaveResult::DescriptionTaken && window == SaveWindow::Change)
        return QStringLiteral("Errore");
    if (result == SaveResult::AssetGone) return QStringLiteral("Errore");
    return {};
}

// Pads the number with zeros to five digits, so 42 becomes "00042", the same form
// RegisterFixedAsset asks for with KeyForm::FiveDigits.
QString AssetId(int counterValue) { return core::ZeroPaddedKey(counterValue, 5); }

namespace {

// Every cell of the plan within its column's domain; otherwise refused (told), naming the
// first cell beyond, which goes into *refused.
bool PlanWithinDomains(const Plan& plan, std::optional<PlanCell>* refused = nullptr) {
    const std::optional<PlanCell> beyond = FirstCellBeyondDomain(plan);
    if (!beyond) return true;
    // Rows count from 0 in the plan and from 1 for the user, so cell row 0 is named as "riga 1".
    // `refused` keeps the 0-based cell.
    core::Refuse(QStringLiteral("Piano non registrato: la riga %1 del piano ha in \"%2\" un "
                                "valore oltre il limite di %3.")
                     .arg(beyond->row + 1)
                     .arg(PlanColumnCaption(beyond->column))
                     .arg(platform::FormatAmount(
                         core::LargestValue(PlanColumnDomain(beyond->column)))));
    if (refused) *refused = beyond;
    return false;
}

// Every cell of a plan typed by hand holding a figure its quotas can follow from, within its
// column's domain; otherwise refused (told), naming the first cell that is not, which goes
// into *refused.
bool ManualPlanAccepted(const Plan& plan, std::optional<PlanCell>* refused) {
    // Missing figures come first: a cell without a value gets the message about the missing value
    // before limits are looked at.
    if (const std::optional<PlanCell> empty = FirstCellWithoutFigure(plan)) {
        core::Refuse(QStringLiteral("Piano non registrato: la riga %1 del piano non ha un valore "
                                    "in \"%2\".")
                         .arg(empty->row + 1)
                         .arg(PlanColumnCaption(empty->column)));
        if (refused) *refused = empty;
        return false;
    }
    return PlanWithinDomains(plan, refused);
}

// The asset's cost within the amounts', what it sets aside within the totals', its rate a
// percentage, its plan within its columns'; otherwise refused (told).
bool AmountsWithinDomains(const AssetData& data) {
    // The && stops at the first group refused, so the user is told of one problem at a time. The
    // plan comes last.
    return core::AmountsAccepted({data.cost.ToDouble()}) &&
           core::AmountsAccepted(
               {data.alreadyDepreciated.ToDouble(), data.amountToDepreciate.ToDouble()},
               core::Domain::Total) &&
           core::AmountsAccepted({data.rate}, core::Domain::Percent) &&
           PlanWithinDomains(data.plan);
}

}  // namespace

SaveResult RegisterFixedAsset(const AssetData& data, QString* id) {
    if (!AmountsWithinDomains(data)) return SaveResult::Failed;
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return SaveResult::Failed;
    // The counter and its archive belong to this save because the new id is drawn from it: the
    // number used and the asset written are committed together. The other two saves keep the
    // asset's id and need only the assets archive.
    core::SaveScope save({kAssetCounter},
                         {core::store::Archive::Assets, core::store::Archive::Counters});
    if (!save.started()) return SaveResult::ArchiveInUse;

    bool failed = false;
    // Looked up once the save has started, so that the answer and the write that relies on it
    // belong to the same batch.
    const bool taken = DescriptionTakenByOther(data.description, QString(), failed);
    if (failed) return SaveResult::Failed;
    if (taken) return SaveResult::DescriptionTaken;

    const core::FixedAssetRecord record = AssetRecordFrom(data);
    // An id that is taken: once more 200 further on, then the next free one.
    const core::store::Added added = core::store::AddUnderDrawnKey(
        {.counter = kAssetCounter,
         .form = core::store::KeyForm::FiveDigits,
         .at = {kCounterReadPosition, kCounterWritePosition, kRegistrationWritePosition},
         .endAtFailure = true,
         .firstValue = 1,
         .lastValue = core::LastValueOf(QString::fromLatin1(kAssetCounter)),
         .firstRetryStep = kRetryStep},
        record);
    // Exhaustion is singled out first because it has a message of its own; as Failed it would show
    // none.
    if (added.exhausted) return SaveResult::IdsExhausted;
    if (!added.added() || added.failureReported) return SaveResult::Failed;
    if (save.Commit(core::kArchiveAssets, kRegistrationWritePosition) != isam::kOk)
        return SaveResult::Failed;
    // Filled only after the commit, so the caller's id stays untouched on failure. A null pointer
    // is accepted.
    if (id) *id = added.id;
    return SaveResult::Saved;
}

SaveResult UpdateFixedAsset(const QString& id, const AssetData& data) {
    if (!AmountsWithinDomains(data)) return SaveResult::Failed;
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return SaveResult::Failed;
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return SaveResult::ArchiveInUse;

    core::FixedAssetRecord stored;
    if (const SaveResult read = ReadAgain(id, stored); read != SaveResult::Saved) return read;
    // The index of the last row, -1 for an empty plan; the loop below then looks at every row from
    // 0.
    const int last = static_cast<int>(data.plan.size()) - 1;
    // Rows the new plan drops must not be registered. If rows 0 to 2 of five are registered, a
    // plan cut to three rows passes, while one cut to two is refused at row 2. Flags beyond the
    // stored last row are ignored, as they belong to no row in use.
    for (int i = last + 1; i < kMaxPlanRows; ++i)
        if (i <= StoredLastPlanRow(stored) && stored.planRegistered[i] != 0)
            return SaveResult::RegisteredBeyondPlan;
    bool failed = false;
    const bool taken = DescriptionTakenByOther(data.description, id, failed);
    if (failed) return SaveResult::Failed;
    if (taken) return SaveResult::DescriptionTaken;

    AssetData changed = data;
    // Row 0 must not be marked registered by the window's choice here; the flags come from the
    // stored record just below.
    changed.fullyDepreciated = false;
    core::FixedAssetRecord record = AssetRecordFrom(changed);
    // AssetRecordFrom cleared the flags, so the stored ones go back row by row. With 1, 1, 0
    // stored and a new plan of four rows the result is 1, 1, 0, 0: a row added by the change
    // starts unregistered.
    for (int i = 0; i <= last && i < kMaxPlanRows; ++i)
        record.planRegistered[i] = i <= StoredLastPlanRow(stored) ? stored.planRegistered[i] : 0;
    // AssetData has no place for these fields, so the record built from it lacks them; without the
    // copies the rewrite would lose the stored values.
    record.manualPlan = stored.manualPlan;
    record.reservedText28 = stored.reservedText28;
    record.reservedText29 = stored.reservedText29;
    record.reservedText30 = stored.reservedText30;
    record.reservedAmount31 = stored.reservedAmount31;
    record.reservedAmount32 = stored.reservedAmount32;
    record.reservedAmount33 = stored.reservedAmount33;
    return Rewrite(id, record, kChangeWritePosition, save);
}

SaveResult SaveManualDepreciationPlan(const QString& id, const Plan& plan,
                                      std::optional<PlanCell>* refusedCell) {
    if (!ManualPlanAccepted(plan, refusedCell)) return SaveResult::Failed;
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return SaveResult::Failed;
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return SaveResult::ArchiveInUse;

    core::FixedAssetRecord stored;
    if (const SaveResult read = ReadAgain(id, stored); read != SaveResult::Saved) return read;
    // Starts from the whole stored record, so that whatever is not part of the plan is written
    // back as it was.
    core::FixedAssetRecord record = stored;
    const int storedLast = StoredLastPlanRow(stored);
    // Index of the last row to store; rows past kMaxPlanRows are left out.
    const int last = std::min(static_cast<int>(plan.size()), kMaxPlanRows) - 1;
    core::FixedAssetRecord rows;
    // A scratch record: StorePlan puts the plan in stored form there, and the rows are then moved
    // one at a time so that each can take its stored registered flag first.
    StorePlan(plan, rows);
    for (int i = 0; i <= last; ++i) {
        core::DepreciationPlanRow row = rows.PlanRow(i);
        row.planRegistered = i <= storedLast ? stored.planRegistered[i] : 0;
        record.SetPlanRow(i, row);
    }
    // Despite its name the field takes the index of the last row: a plan of five rows stores 4.
    record.planRowCount = static_cast<std::int16_t>(last);
    // Marks the plan as typed by hand; UpdateFixedAsset carries the mark along in later changes.
    record.manualPlan = 1;
    return Rewrite(id, record, kManualPlanWritePosition, save);
}

}  // namespace fixed_assets
