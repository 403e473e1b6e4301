#include "accounts/chart_deletion.h"

#include "accounts/chart_access.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/save_scope.h"

namespace accounts {

// Status-check positions: the deletion and its commit, and the reads of the checks.
constexpr int kEntryDeletePosition = 221;
constexpr int kChartCommitPosition = 222;
constexpr int kCheckReadPosition = 223;

namespace {

// The three VAT registers open on their handles for the life of the scope.
class VatRegistersOpen {
public:
    VatRegistersOpen() {
        core::OpenPurchaseVatFile();
        core::OpenSalesVatFile();
        core::OpenReceiptsVatFile();
    }
    ~VatRegistersOpen() {
        core::CloseReceiptsVatFile();
        core::CloseSalesVatFile();
        core::ClosePurchaseVatFile();
    }
    VatRegistersOpen(const VatRegistersOpen&) = delete;
    VatRegistersOpen& operator=(const VatRegistersOpen&) = delete;
};

// Finds a row of an archive of rows R by the value of an indexed field; the status.
template <class R>
int FindRow(std::int32_t handle, int field, const QString& key) {
    R row;
    return core::ReadRecord(handle, field, core::kReadFind, key, row);
}

// The register fields that hold a chart entry's id, each indexed on five characters: the
// purchase register's account and supplier, the sales register's account and customer, the
// receipts register's account.
struct RegisterField {
    const std::int32_t* handle;
    int field;
    int archive;
    int (*find)(std::int32_t, int, const QString&);
};
const RegisterField kRegisterFields[] = {
    {&core::gPurchaseVatFile, 12, core::kArchivePurchaseVat, FindRow<core::PurchaseVatRowRecord>},
    {&core::gPurchaseVatFile, 5, core::kArchivePurchaseVat, FindRow<core::PurchaseVatRowRecord>},
    {&core::gSalesVatFile, 11, core::kArchiveSalesVat, FindRow<core::SalesVatRowRecord>},
    {&core::gSalesVatFile, 4, core::kArchiveSalesVat, FindRow<core::SalesVatRowRecord>},
    {&core::gReceiptsVatFile, 9, core::kArchiveReceiptsVat, FindRow<core::ReceiptsVatRowRecord>},
};

// A lookup of the checks: found, not found, or a failure reported (Failed).
ChartDeletion ReportFailedRead(int status, int archive) {
    core::CheckStatus(status, core::kOpRead, archive, kCheckReadPosition);
    return ChartDeletion::Failed;
}

// The checks; the registers are open.
ChartDeletion Check(const QString& id) {
    core::ChartEntryRecord entry;
    int status = core::ReadRecord(core::gChartFile, chart::kId, core::kReadFind, id, entry);
    if (status == isam::kNotFound) return ChartDeletion::EntryMissing;
    if (status != isam::kOk) return ReportFailedRead(status, core::kArchiveChart);
    if (IsPredefinedEntryId(id)) return ChartDeletion::Predefined;

    if (entry.entryType == QLatin1String(chart::kMaster)) {
        // The master counts itself: a second entry of its number is an account.
        int count = 0;
        core::ChartEntryRecord other;
        status = core::ForEachRecord(core::gChartFile, chart::kDescription, other, [&] {
            if (other.masterNumber == entry.masterNumber) ++count;
        });
        if (status != isam::kOk) return ReportFailedRead(status, core::kArchiveChart);
        if (count >= 2) return ChartDeletion::HasAccounts;
    }

    for (const RegisterField& at : kRegisterFields) {
        status = at.find(*at.handle, at.field, id);
        if (status == isam::kOk) return ChartDeletion::UsedInRegisters;
        if (status != isam::kNotFound) return ReportFailedRead(status, at.archive);
    }
    return ChartDeletion::Allowed;
}

}  // namespace

bool IsPredefinedEntryId(const QString& id) { return id.trimmed().toInt() < 50; }

ChartDeletion CheckChartEntryDeletion(const QString& id) {
    const VatRegistersOpen registers;
    return Check(id);
}

ChartDeletion DeleteChartEntry(const QString& id) {
    const VatRegistersOpen registers;
    core::SaveScope save({},
                         {core::gChartFile, core::gPurchaseVatFile, core::gSalesVatFile,
                          core::gReceiptsVatFile},
                         core::kArchiveChart, kEntryDeletePosition);
    if (!save.started()) return ChartDeletion::Failed;
    if (const ChartDeletion check = Check(id); check != ChartDeletion::Allowed) return check;
    const int status = core::DeleteRecord(core::gChartFile, id);
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpDelete, core::kArchiveChart, kEntryDeletePosition);
        return ChartDeletion::Failed;
    }
    if (save.Commit(core::kArchiveChart, kChartCommitPosition) != isam::kOk)
        return ChartDeletion::Failed;
    return ChartDeletion::Deleted;
}

}  // namespace accounts
