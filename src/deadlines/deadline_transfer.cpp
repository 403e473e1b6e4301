#include "deadlines/deadline_transfer.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"
#include "deadlines/deadline_access.h"
#include "core/save_scope.h"

namespace deadlines {

namespace {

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
        core::CloseArchive(handle_);
        core::CheckIsamStatus(core::kOpClose, Info(side_).archive, positions().close);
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
        core::gIsamStatus = static_cast<std::int16_t>(previous.status());
        core::CheckIsamStatus(core::kOpOpen, archive, previous.positions().open);
        return false;
    }
    bool stored = true;
    const int status = ScanDeadlinesById(side, previous.handle(), [&](const Deadline& deadline) {
        if (!deadline.isOpen()) return true;
        Deadline copy = deadline;
        copy.paymentMovementId.clear();
        stored = !StoreNewDeadline(side, copy, previous.positions().store).isEmpty();
        if (stored) ++copied;
        return stored;
    });
    if (!stored) return false;
    if (status != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(status);
        core::CheckIsamStatus(core::kOpRead, archive, previous.positions().open);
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

    const DeadlineArchive customers(DeadlineSide::Customers);
    const DeadlineArchive suppliers(DeadlineSide::Suppliers);
    if (customers.status() != 0 || suppliers.status() != 0) return TransferResult::Failed;
    const PreviousArchive previousCustomers(DeadlineSide::Customers, previousYear);
    const PreviousArchive previousSuppliers(DeadlineSide::Suppliers, previousYear);

    TransferCount copied;
    {
        core::SaveScope save({CounterKey(DeadlineSide::Customers), CounterKey(DeadlineSide::Suppliers)},
                       {core::gCustomerDeadlineFile, core::gSupplierDeadlineFile, core::gCounterFile, core::gCompanyYearFile});
        if (!save.started()) return TransferResult::NotSaved;
        if (core::ReadRecord(core::gCompanyYearFile, 0, core::kReadFind, kCompanyYearId, core::gCompanyYearReadBuffer) != 0) {
            core::CheckIsamStatus(core::kOpRead, core::kArchiveCompanyYear, kMarkerReadPosition);
            return TransferResult::Failed;
        }
        if (core::gCompanyYearReadBuffer.deadlinesTransferred == kTransferred)
            return TransferResult::AlreadyDone;
        if (!CopyOpenDeadlines(DeadlineSide::Customers, previousCustomers, copied.customers) ||
            !CopyOpenDeadlines(DeadlineSide::Suppliers, previousSuppliers, copied.suppliers))
            return TransferResult::Failed;
        core::gCompanyYearWriteBuffer = core::gCompanyYearReadBuffer;
        core::gCompanyYearWriteBuffer.deadlinesTransferred = kTransferred;
        if (core::WriteRecord(core::gCompanyYearFile, kCompanyYearId, core::gCompanyYearWriteBuffer, core::kWriteRewrite) != 0) {
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveCompanyYear, kMarkerWritePosition);
            return TransferResult::Failed;
        }
        if (save.Commit(core::kArchiveCompanyYear, kMarkerWritePosition) != 0) return TransferResult::Failed;
    }
    if (count) *count = copied;
    return TransferResult::Transferred;
}

}  // namespace deadlines
