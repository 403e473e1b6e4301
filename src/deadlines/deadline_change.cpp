#include "deadlines/deadline_change.h"

#include "core/archive_status.h"
#include "core/save_scope.h"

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
    const ChangePositions& at =
        side == DeadlineSide::Customers ? kCustomerPositions : kSupplierPositions;
    const int archiveNumber = Info(side).archive;
    DeadlineArchive archive(side);
    if (archive.status() != 0) return DeadlineChangeResult::Failed;
    core::SaveScope save({}, {*Info(side).handle});
    if (!save.started()) return DeadlineChangeResult::Failed;
    Deadline read;
    if (ReadDeadline(side, id, read) != 0) {
        core::CheckIsamStatus(core::kOpRead, archiveNumber, at.read);
        return DeadlineChangeResult::Missing;
    }
    if (RewriteAmountAndDueDate(side, id, amount, dueDate) != 0) {
        core::CheckIsamStatus(core::kOpWrite, archiveNumber, at.rewrite);
        return DeadlineChangeResult::Failed;
    }
    if (save.Commit(archiveNumber, at.rewrite) != 0) return DeadlineChangeResult::Failed;
    return DeadlineChangeResult::Changed;
}

bool RemoveDeadline(DeadlineSide side, const QString& id) {
    DeadlineArchive archive(side);
    return DeleteDeadlineRecord(side, id) == 0;
}

}  // namespace deadlines
