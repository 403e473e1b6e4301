/*
 * Stores one typed deadline: amount check, archives, counter lock with its batch, record, commit.
 * The amount is checked first, so a refused one opens and locks nothing. The save is declared
 * after the open archives and therefore ends before they do.
 */
#include "deadlines/manual_deadline.h"

#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"

namespace deadlines {

namespace {

// Status-check positions of the counter read, the counter write and the deadline add.
constexpr StorePositions kCustomerPositions{1137, 1138, 1139};
constexpr StorePositions kSupplierPositions{1143, 1144, 1145};

}  // namespace

ManualDeadlineResult SaveManualDeadline(const ManualDeadlineData& data, QString* id) {
    if (!core::AmountsAccepted({data.amount}, core::Domain::Total))
        return ManualDeadlineResult::NotSaved;
    const StorePositions& at =
        data.side == DeadlineSide::Customers ? kCustomerPositions : kSupplierPositions;
    const core::store::OpenArchives open({core::store::Archive::Counters, SideArchive(data.side)});
    if (!open.opened()) return ManualDeadlineResult::Failed;
    core::SaveScope save({CounterKey(data.side)}, open.Archives());
    if (!save.started()) return ManualDeadlineResult::NotSaved;

    Deadline deadline;
    deadline.documentNumber = data.documentNumber;
    deadline.documentDate = data.documentDate;
    deadline.partyCode = data.partyCode;
    deadline.amount = data.amount;
    deadline.dueDate = data.dueDate;
    // Built from the same party code and due date as the fields above; a change to either must
    // rebuild it.
    deadline.partyDueKey = PartyDueKey(data.partyCode, data.dueDate);
    deadline.kind = data.kind;
    const QString newId = StoreNewDeadline(data.side, deadline, at).id;
    if (newId.isEmpty()) return ManualDeadlineResult::Failed;
    // A failed commit is checked at the position of the add, 1139 for a customer and 1145 for a
    // supplier.
    if (save.Commit(Info(data.side).archive, at.add) != 0) return ManualDeadlineResult::Failed;
    // Written only after the commit, so the caller never receives the id of a deadline that was
    // not kept.
    if (id) *id = newId;
    return ManualDeadlineResult::Saved;
}

}  // namespace deadlines
