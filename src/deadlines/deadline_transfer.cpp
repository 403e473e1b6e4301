#include "deadlines/deadline_transfer.h"

#include "core/archive_access.h"
#include "core/archive_status.h"
#include "core/archives.h"
#include "core/save_scope.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "deadlines/deadline_access.h"

namespace deadlines {

namespace {

namespace store = core::store;

constexpr int kMarkerReadPosition = 1077;
constexpr int kMarkerWritePosition = 1085;
const QString kCompanyYearId = QStringLiteral("1");
const QString kTransferred = QStringLiteral("n");

// Status-check positions of one side: the previous archive's open (and its reads), the
// counter read and write and the add of a copy, and the previous archive's close.
struct SidePositions {
    int open;
    StorePositions store;
    int close;
};
constexpr SidePositions kCustomerPositions{2221, {2222, 2223, 2224}, 2225};
constexpr SidePositions kSupplierPositions{2226, {2227, 2228, 2229}, 2230};

// A previous year's deadline archive on a handle of its own, closed at the end of the scope.
class PreviousArchive {
public:
    PreviousArchive(DeadlineSide side, const QString& year) : side_(side) {
        status_ = core::OpenArchive(core::YearArchiveName(year, core::gCompanyCode, Info(side).suffix), handle_);
    }
    ~PreviousArchive() {
        if (status_ != 0) return;
        core::CheckStatus(core::CloseArchive(handle_), core::kOpClose, Info(side_).archive,
                          positions().close);
    }
    PreviousArchive(const PreviousArchive&) = delete;
    PreviousArchive& operator=(const PreviousArchive&) = delete;

    bool missing() const { return status_ == isam::kMissing; }
    int status() const { return status_; }
    std::int32_t handle() const { return handle_; }
    const SidePositions& positions() const {
        return side_ == DeadlineSide::Customers ? kCustomerPositions : kSupplierPositions;
    }

private:
    DeadlineSide side_;
    std::int32_t handle_ = 0;
    int status_;
};

// Copies the open deadlines of one side; false at the first failure (reported).
bool CopyOpenDeadlines(DeadlineSide side, const PreviousArchive& previous, int& copied) {
    const int archive = Info(side).archive;
    if (previous.missing()) return true;
    if (previous.status() != 0) {
        core::CheckStatus(previous.status(), core::kOpOpen, archive, previous.positions().open);
        return false;
    }
    bool stored = true;
    const int status = ScanDeadlinesById(side, previous.handle(), [&](const Deadline& deadline) {
        if (!deadline.isOpen()) return true;
        Deadline copy = deadline;
        copy.paymentMovementId.clear();
        stored = !StoreNewDeadline(side, copy, previous.positions().store).id.isEmpty();
        if (stored) ++copied;
        return stored;
    });
    if (!stored) return false;
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, archive, previous.positions().open);
        return false;
    }
    return true;
}

}  // namespace

QString TransferFailedText() {
    return QStringLiteral("Trasferimento non effettuato: nessuna scadenza è stata copiata");
}

TransferResult TransferOpenDeadlines(const QString& previousYear, TransferCount* count) {
    std::int32_t previousYearFile = 0;
    const int yearStatus =
        core::OpenArchive(core::YearArchiveName(previousYear, core::gCompanyCode, QStringLiteral("ct")), previousYearFile);
    core::CloseArchive(previousYearFile);
    if (yearStatus != 0) return TransferResult::NoPreviousYear;

    const store::OpenArchives open(
        {store::Archive::CustomerDeadlines, store::Archive::SupplierDeadlines,
         store::Archive::Counters, store::Archive::CompanyYear});
    if (!open.opened()) return TransferResult::Failed;
    const PreviousArchive previousCustomers(DeadlineSide::Customers, previousYear);
    const PreviousArchive previousSuppliers(DeadlineSide::Suppliers, previousYear);

    TransferCount copied;
    {
        core::SaveScope save({CounterKey(DeadlineSide::Customers), CounterKey(DeadlineSide::Suppliers)},
                             open.Handles());
        if (!save.started()) return TransferResult::NotSaved;
        const auto year = store::FindId<core::CompanyYearRecord>(kCompanyYearId);
        if (!year) {
            core::CheckStatus(year.status, core::kOpRead, core::kArchiveCompanyYear, kMarkerReadPosition);
            return TransferResult::Failed;
        }
        if (year->deadlinesTransferred == kTransferred) return TransferResult::AlreadyDone;
        if (!CopyOpenDeadlines(DeadlineSide::Customers, previousCustomers, copied.customers) ||
            !CopyOpenDeadlines(DeadlineSide::Suppliers, previousSuppliers, copied.suppliers))
            return TransferResult::Failed;
        core::CompanyYearRecord marked = *year;
        marked.deadlinesTransferred = kTransferred;
        if (const int status = store::Rewrite(kCompanyYearId, marked); status != isam::kOk) {
            core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanyYear, kMarkerWritePosition);
            return TransferResult::Failed;
        }
        if (save.Commit(core::kArchiveCompanyYear, kMarkerWritePosition) != 0) return TransferResult::Failed;
    }
    if (count) *count = copied;
    return TransferResult::Transferred;
}

}  // namespace deadlines
