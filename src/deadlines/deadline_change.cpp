/*
 * Changes or deletes one stored deadline, opening the side's archive for the duration of the call.
 * A change runs as read, rewrite and commit inside one save scope, and every return before the
 * commit leaves that scope uncommitted.
 */
#include "deadlines/deadline_change.h"

#include "core/archive_status.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"

namespace deadlines {

namespace {

struct ChangePositions {
    int read;
    int rewrite;
};
constexpr ChangePositions kCustomerPositions{1801, 1802};
constexpr ChangePositions kSupplierPositions{1805, 1806};

}  // namespace

DeadlineChangeResult ChangeDeadlineAmountAndDueDate(DeadlineSide side, const QString& id,
                                                    double amount, const QString& dueDate) {
    if (!core::AmountsAccepted({amount}, core::Domain::Total)) return DeadlineChangeResult::Failed;
    const ChangePositions& at =
        side == DeadlineSide::Customers ? kCustomerPositions : kSupplierPositions;
    const int archiveNumber = Info(side).archive;
    const core::store::OpenArchives open({SideArchive(side)});
    if (!open.opened()) return DeadlineChangeResult::Failed;
    // Declared after the open archives, so it is destroyed before them on every return path.
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return DeadlineChangeResult::Failed;
    Deadline read;
    // This read only proves that the record exists, separating Missing from Failed; the rewrite
    // reads it again itself.
    if (const int status = ReadDeadline(side, id, read); status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, archiveNumber, at.read);
        return DeadlineChangeResult::Missing;
    }
    if (const int status = RewriteAmountAndDueDate(side, id, amount, dueDate); status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, archiveNumber, at.rewrite);
        return DeadlineChangeResult::Failed;
    }
    // A failed commit is passed the rewrite's position, 1802 for customers.
    if (save.Commit(archiveNumber, at.rewrite) != 0) return DeadlineChangeResult::Failed;
    return DeadlineChangeResult::Changed;
}

bool RemoveDeadline(DeadlineSide side, const QString& id) {
    const core::store::OpenArchives open({SideArchive(side)});
    return DeleteDeadlineRecord(side, id) == 0;
}

}  // namespace deadlines
