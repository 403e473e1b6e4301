#include "accounts/chart_deletion.h"

#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"

namespace accounts {

// Status-check positions: the deletion and its commit, and the reads of the checks.
constexpr int kEntryDeletePosition = 221;
constexpr int kChartCommitPosition = 222;
constexpr int kCheckReadPosition = 223;

namespace {

namespace store = core::store;
using core::ChartEntryRecord;
using core::PurchaseVatRowRecord;
using core::ReceiptsVatRowRecord;
using core::SalesVatRowRecord;

// The three VAT registers, open for the checks.
store::OpenArchives OpenRegisters() {
    return store::OpenArchives(
        {store::Archive::PurchaseVat, store::Archive::SalesVat, store::Archive::ReceiptsVat});
}

// Finds a row of a register by the value of an indexed field; the status.
template <class R>
int FindRow(int index, const QString& key) {
    return store::Find<R>(index, key).status;
}

// The register fields that hold a chart entry's id, each indexed on five characters: the
// purchase register's account and supplier, the sales register's account and customer, the
// receipts register's account.
struct RegisterField {
    int index;
    int archive;
    int (*find)(int, const QString&);
};
const RegisterField kRegisterFields[] = {
    {PurchaseVatRowRecord::kAccountIndex, core::kArchivePurchaseVat, FindRow<PurchaseVatRowRecord>},
    {PurchaseVatRowRecord::kSupplierIndex, core::kArchivePurchaseVat,
     FindRow<PurchaseVatRowRecord>},
    {SalesVatRowRecord::kAccountIndex, core::kArchiveSalesVat, FindRow<SalesVatRowRecord>},
    {SalesVatRowRecord::kCustomerIndex, core::kArchiveSalesVat, FindRow<SalesVatRowRecord>},
    {ReceiptsVatRowRecord::kAccountIndex, core::kArchiveReceiptsVat, FindRow<ReceiptsVatRowRecord>},
};

// A lookup of the checks: found, not found, or a failure reported (Failed).
ChartDeletion ReportFailedRead(int status, int archive) {
    core::CheckStatus(status, core::kOpRead, archive, kCheckReadPosition);
    return ChartDeletion::Failed;
}

// The checks; the registers are open.
ChartDeletion Check(const QString& id) {
    const auto entry = store::FindId<ChartEntryRecord>(id);
    if (!entry && !entry.failed()) return ChartDeletion::EntryMissing;
    if (!entry) return ReportFailedRead(entry.status, core::kArchiveChart);
    if (IsPredefinedEntryId(id)) return ChartDeletion::Predefined;

    if (entry->entryType == QLatin1String(ChartEntryRecord::kMasterType)) {
        // The master counts itself: a second entry of its number is an account.
        int count = 0;
        const int status = store::ForEachInOrder<ChartEntryRecord>(
            ChartEntryRecord::kDescriptionIndex, [&](const ChartEntryRecord& other) {
                if (other.masterNumber == entry->masterNumber) ++count;
                return count < 2;
            });
        if (status != isam::kOk) return ReportFailedRead(status, core::kArchiveChart);
        if (count >= 2) return ChartDeletion::HasAccounts;
    }

    for (const RegisterField& at : kRegisterFields) {
        const int status = at.find(at.index, id);
        if (status == isam::kOk) return ChartDeletion::UsedInRegisters;
        if (status != isam::kNotFound) return ReportFailedRead(status, at.archive);
    }
    return ChartDeletion::Allowed;
}

}  // namespace

bool IsPredefinedEntryId(const QString& id) { return id.trimmed().toInt() < 50; }

ChartDeletion CheckChartEntryDeletion(const QString& id) {
    const store::OpenArchives registers = OpenRegisters();
    if (!registers.opened()) return ChartDeletion::Failed;
    return Check(id);
}

ChartDeletion DeleteChartEntry(const QString& id) {
    const store::OpenArchives registers = OpenRegisters();
    if (!registers.opened()) return ChartDeletion::Failed;
    std::vector<store::Archive> archives{store::Archive::Chart};
    for (const store::Archive archive : registers.Archives()) archives.push_back(archive);
    core::SaveScope save({}, archives, store::Archive::Chart, kEntryDeletePosition);
    if (!save.started()) return ChartDeletion::Failed;
    if (const ChartDeletion check = Check(id); check != ChartDeletion::Allowed) return check;
    if (const int status = store::Remove<ChartEntryRecord>(id); status != isam::kOk) {
        core::CheckStatus(status, core::kOpDelete, core::kArchiveChart, kEntryDeletePosition);
        return ChartDeletion::Failed;
    }
    if (save.Commit(core::kArchiveChart, kChartCommitPosition) != isam::kOk)
        return ChartDeletion::Failed;
    return ChartDeletion::Deleted;
}

}  // namespace accounts
