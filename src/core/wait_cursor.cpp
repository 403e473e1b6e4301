/*
 * Shows the hourglass on construction and withdraws it once, through End or the destructor.
 */
#include "core/wait_cursor.h"

#include "core/reporter.h"

namespace core {

WaitCursor::WaitCursor() { ReportHourglass(true); }

WaitCursor::~WaitCursor() { End(); }

void WaitCursor::End() {
    if (!active_) return;
    active_ = false;
    ReportHourglass(false);
}

}  // namespace core
