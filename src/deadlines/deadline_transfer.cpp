/*
 * Carries the open deadlines of a previous year's archives into the current ones.
 * TransferOpenDeadlines probes the previous year, opens the current archives and the two previous
 * ones, and only then starts the save. Inside the save it reads the marker, runs CopyOpenDeadlines
 * for the customers and then for the suppliers, sets the marker and commits. A return from that
 * block before the commit abandons the copies, the counters and the marker together. The position
 * tables tell which side and which step a reported failure belongs to.
 */
#include "deadlines/deadline_transfer.h"

#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/save_scope.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "deadlines/deadline_access.h"
#include "isam/isam.h"

namespace deadlines {

namespace {

namespace store = core::store;

constexpr int kMarkerReadPosition = 1077;
// Shared by the rewrite of the marker and the commit of the whole save, so a report at this
// position can come from either.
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

const SidePositions& PositionsOf(DeadlineSide side) {
    return side == DeadlineSide::Customers ? kCustomerPositions : kSupplierPositions;
}

// A previous year's deadline archive on a handle of its own, closed (checked) at the end of
// the scope. Its open is checked by the copy: a missing archive has nothing to copy.
store::ArchiveByName PreviousArchive(DeadlineSide side, const QString& year) {
    // The given year is joined with the current company's code and the side's suffix, so the copy
    // stays within one company.
    return store::ArchiveByName(core::YearArchiveName(year, core::gCompanyCode, Info(side).suffix),
                                Info(side).archive, {0, PositionsOf(side).close});
}

// Copies the open deadlines of one side; false at the first failure (reported).
bool CopyOpenDeadlines(DeadlineSide side, const store::ArchiveByName& previous, int& copied) {
    const int archive = Info(side).archive;
    const SidePositions& positions = PositionsOf(side);
    // Tested before the general failure below: a missing archive returns true with the count still
    // 0 and no report, while any other failed open goes on to be reported.
    if (previous.status() == isam::kMissing) return true;
    if (!previous.opened()) {
        core::CheckStatus(previous.status(), core::kOpOpen, archive, positions.open);
        return false;
    }
    // Tells a scan stopped by a failed store from one that failed by itself. It starts true, so a
    // scan that meets no open deadline counts as a success.
    bool stored = true;
    const int status = ScanDeadlinesById(side, previous.handle(), [&](const Deadline& deadline) {
        // True goes on to the next deadline: of 12 deadlines with 9 open, 3 pass here and copied
        // rises by 9.
        if (!deadline.isOpen()) return true;
        Deadline copy = deadline;
        copy.paymentMovementId.clear();
        // An empty id is the sign of a failed store. The false returned below then ends the scan,
        // so nothing more is added after the first failure.
        stored = !StoreNewDeadline(side, copy, positions.store).id.isEmpty();
        if (stored) ++copied;
        return stored;
    });
    // Comes before the look at the scan's status, so a failed store is not checked a second time
    // as a failed read.
    if (!stored) return false;
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, archive, positions.open);
        return false;
    }
    return true;
}

}  // namespace

QString TransferFailedText() {
    return QStringLiteral("Trasferimento non effettuato: nessuna scadenza è stata copiata");
}

TransferResult TransferOpenDeadlines(const QString& previousYear, TransferCount* count) {
    // The probe lives only for this condition. Whatever the reason its open fails, the answer is
    // NoPreviousYear, before any current archive is opened.
    if (!store::ArchiveByName(core::YearArchiveName(previousYear, core::gCompanyCode, QStringLiteral("ct")),
                              core::kArchiveCompanyYear, {})
             .opened())
        return TransferResult::NoPreviousYear;

    const store::OpenArchives open(
        {store::Archive::CustomerDeadlines, store::Archive::SupplierDeadlines,
         store::Archive::Counters, store::Archive::CompanyYear});
    if (!open.opened()) return TransferResult::Failed;
    // Declared outside the inner block, so both previous archives stay open until the save has
    // ended.
    const store::ArchiveByName previousCustomers = PreviousArchive(DeadlineSide::Customers, previousYear);
    const store::ArchiveByName previousSuppliers = PreviousArchive(DeadlineSide::Suppliers, previousYear);

    TransferCount copied;
    {
        core::SaveScope save(
            {CounterKey(DeadlineSide::Customers), CounterKey(DeadlineSide::Suppliers)},
            open.Archives());
        if (!save.started()) return TransferResult::NotSaved;
        const auto year = store::FindId<core::CompanyYearRecord>(kCompanyYearId);
        // Without the marker record nothing tells whether the transfer was done, so this ends as
        // Failed before the first copy.
        if (!year) {
            core::CheckStatus(year.status, core::kOpRead, core::kArchiveCompanyYear, kMarkerReadPosition);
            return TransferResult::Failed;
        }
        if (year->deadlinesTransferred == kTransferred) return TransferResult::AlreadyDone;
        // The suppliers are not begun when the customers have failed.
        if (!CopyOpenDeadlines(DeadlineSide::Customers, previousCustomers, copied.customers) ||
            !CopyOpenDeadlines(DeadlineSide::Suppliers, previousSuppliers, copied.suppliers))
            return TransferResult::Failed;
        // The whole record is copied and one field changed, so the rewrite keeps its other fields.
        core::CompanyYearRecord marked = *year;
        marked.deadlinesTransferred = kTransferred;
        if (const int status = store::Rewrite(kCompanyYearId, marked); status != isam::kOk) {
            core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanyYear, kMarkerWritePosition);
            return TransferResult::Failed;
        }
        if (save.Commit(core::kArchiveCompanyYear, kMarkerWritePosition) != 0) return TransferResult::Failed;
    }
    // Reached only after the commit, so the caller's count is left untouched by every other
    // result.
    if (count) *count = copied;
    return TransferResult::Transferred;
}

}  // namespace deadlines
