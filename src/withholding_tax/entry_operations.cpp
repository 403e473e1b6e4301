/*
 * Registers and cancels withholding entries, answering with a result the window can act on.
 * RegisterEntry finds the supplier, computes and checks the whole record, and only then opens the
 * archives and draws a number, so the earlier refusals use none up. The drawn number and the new
 * entry are committed together. CancelEntry reads the entry before deleting it and leaves the
 * counter alone, so a cancelled number is not given back.
 */
#include "withholding_tax/entry_operations.h"

#include <QRegularExpression>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/records/withholding_budget_records.h"
#include "core/save_scope.h"
#include "core/store/drawn_keys.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "withholding_tax/computation.h"
#include "withholding_tax/suppliers.h"

namespace withholding_tax {

namespace {

constexpr const char* kEntryCounter = "mra";

constexpr int kCounterReadPosition = 8109;
constexpr int kCounterWritePosition = 8110;
constexpr int kEntryAddPosition = 8852;
constexpr int kCommitPosition = 8851;
constexpr int kCancelReadPosition = 8538;
constexpr int kCancelDeletePosition = 8539;
constexpr int kSupplierReadPosition = 8857;  // the supplier named

namespace store = core::store;

core::WithholdingTaxRecord EntryRecord(const WithholdingEntry& entry, const QString& supplierId) {
    const Withholding computed = ComputeWithholding(entry.taxable, entry.rate, entry.notSubject);
    core::WithholdingTaxRecord record;
    record.entryDate = core::DateToKey(entry.date);
    record.supplierId = supplierId;
    // Joins the supplier and the date in one key, so both fields must be set before this line.
    record.supplierDateKey = supplierId + record.entryDate;
    record.taxableAmount = entry.taxable;
    record.notSubjectAmount = entry.notSubject;
    record.withholdingRate = entry.rate;
    record.withheldAmount = computed.withheld.ToDouble();
    record.paidAmount = computed.paid.ToDouble();
    record.reason = entry.reason;
    return record;
}

}  // namespace

const QString kNumberingExhausted = core::SeriesFullText(QString::fromLatin1(kEntryCounter));

EntrySave RegisterEntry(const WithholdingEntry& entry) {
    const auto supplier = FindWithholdingSupplier(entry.supplierName);
    // A failed read is told apart from a name that is not found: the first is reported as an
    // archive failure, the second is an ordinary answer for the window.
    if (supplier.failed()) {
        core::CheckStatus(supplier.status, core::kOpRead, core::kArchiveChart,
                          kSupplierReadPosition);
        return {EntrySaveResult::Failed, {}};
    }
    if (!supplier) return {EntrySaveResult::NotSupplier, {}};
    const QString& supplierId = supplier.id;
    const core::WithholdingTaxRecord record = EntryRecord(entry, supplierId);
    // The paid amount is checked against the wider domain of a total, since it adds the taxable
    // and the not subject amounts, each of which may be near its own limit.
    if (!core::AmountsAccepted({record.withholdingRate}, core::Domain::Percent) ||
        !core::AmountsAccepted(
            {record.taxableAmount, record.notSubjectAmount, record.withheldAmount}) ||
        !core::AmountsAccepted({record.paidAmount}, core::Domain::Total)) {
        return {EntrySaveResult::Failed, {}};
    }

    const store::OpenArchives open({store::Archive::Counters, store::Archive::Withholding});
    if (!open.opened()) return {EntrySaveResult::Failed, {}};
    // Declared after `open`, so it is destroyed first: on an early return the save scope ends
    // while its archives are still open. Returning without Commit leaves the counter and the
    // entries as they were.
    core::SaveScope save({kEntryCounter}, open.Archives());
    if (!save.started())
        return {save.archiveInUse() ? EntrySaveResult::ArchiveInUse : EntrySaveResult::Failed, {}};
    const store::Added added = store::AddUnderDrawnKey(
        {.counter = kEntryCounter,
         .form = store::KeyForm::EightDigits,
         .at = {kCounterReadPosition, kCounterWritePosition, kEntryAddPosition},
         .endAtFailure = true,
         .firstValue = 1,
         .lastValue = core::LastValueOf(QString::fromLatin1(kEntryCounter))},
        record);
    // Tested before added(), because an exhausted series has added nothing either and would
    // otherwise come out as Failed.
    if (added.exhausted) return {EntrySaveResult::Exhausted, {}};
    if (!added.added()) return {EntrySaveResult::Failed, {}};
    // Nothing counts as saved until the commit succeeds; the id is returned only after that.
    if (save.Commit(core::kArchiveWithholding, kCommitPosition) != isam::kOk)
        return {EntrySaveResult::Failed, {}};
    return {EntrySaveResult::Saved, added.id};
}

CancelResult CancelEntry(const QString& id) {
    static const QRegularExpression kEightDigits(QStringLiteral("^[0-9]{8}$"));
    // RegisterEntry gives eight-digit ids, so an empty id or "1234567" can match no entry of its
    // own and is answered without opening the archive.
    if (!kEightDigits.match(id).hasMatch()) return CancelResult::Gone;
    // Has to stay above `open`: locals are destroyed in reverse order, so the archive closes first
    // and the report follows.
    core::KeepFirstStatusReport reports;  // told once "ra" is closed
    const store::OpenArchives open({store::Archive::Withholding});
    if (!open.opened()) return CancelResult::Failed;
    const auto entry = store::FindId<core::WithholdingTaxRecord>(id);
    // Not found is handled before CheckStatus, so that a missing entry is not reported as an
    // archive failure.
    if (entry.status == isam::kNotFound) return CancelResult::Gone;
    if (core::CheckStatus(entry.status, core::kOpRead, core::kArchiveWithholding, kCancelReadPosition) != isam::kOk)
        return CancelResult::Failed;
    const int removed = store::Remove<core::WithholdingTaxRecord>(id);
    // The entry can still vanish between the read and the delete, when another workstation cancels
    // it; that too is Gone, not a failure.
    if (removed == isam::kNotFound) return CancelResult::Gone;
    return core::CheckStatus(removed, core::kOpDelete, core::kArchiveWithholding, kCancelDeletePosition) == isam::kOk
               ? CancelResult::Deleted
               : CancelResult::Failed;
}

}  // namespace withholding_tax
