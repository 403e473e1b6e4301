// The change and the deletion of one deadline by its id (VARSCA).
#pragma once

#include <QString>

#include "deadlines/deadline_access.h"

namespace deadlines {

enum class DeadlineChangeResult {
    Changed,
    Missing,  // the deadline cannot be read (deleted meanwhile): reported, nothing written
    Failed,   // the rewrite failed, or the amount is beyond the domain of a deadline
              // (core/value_domains.h): reported, the deadline as it was
};

// Reads the deadline `id` and rewrites it with the amount, the due date (yyyymmdd) and the
// party and due-date key that follows, in one batch on the deadline archive; every other
// field (the document, the party, a payment registered meanwhile) stays as read.
// Status checks: the read 5, 17, 1801 (suppliers 5, 19, 1805), the rewrite 4, 17, 1802
// (4, 19, 1806).
DeadlineChangeResult ChangeDeadlineAmountAndDueDate(DeadlineSide side, const QString& id,
                                                    double amount, const QString& dueDate);

// Removes the deadline `id`, open or paid; false when the archive did not remove it.
bool RemoveDeadline(DeadlineSide side, const QString& id);

}  // namespace deadlines
