// The printed deadline reports of STSCAD, written into a started document's print control:
//   - the deadline list: every customer's or supplier's deadlines due in a range, all of
//     them, the open ones or the paid ones, with the total of their amounts;
//   - the party statement: one customer's or supplier's deadlines due in a range, an open
//     one on one line under "Dare", a paid one on two (under "Dare", then under "Avere"),
//     and the open balance ("Totale a debito: " or "Totale a credito: ").
// The list reads the due-date order of "sd" or "sf" from the from-date (a deadline due
// exactly on the from-date first) and stops at the first deadline due after the to-date; the
// statement reads the party's own deadlines in due-date order (the party and due-date order)
// from the from-date to the to-date. Both take each party's name from the chart (once per
// report) and count their pages by platform::PageCounter's rule, gLinesPerPage lines a page.
// A read of the deadlines or of the chart that fails is reported by the status check (a party
// the chart lacks is no failure), so that the print makes no paper of what was read before it
// (core::EndPrint).
// Totals are summed in cents. Each amount column holds the widest amount of a deadline after
// a blank (ListAmountWidth, as on screen), so that the columns stay in line whatever the
// figures; the headings and rules are as much wider. STSCAD starts and ends the document
// (deadline_print_window.h).
#pragma once

#include <QString>

#include "deadlines/deadline_access.h"

namespace platform {
class ReportTarget;
}  // namespace platform

namespace deadlines {

struct ReportRange {
    QString fromKey;       // yyyymmdd
    QString toKey;         // yyyymmdd, not before fromKey
    bool preview = false;  // "Anteprima di stampa": how the window starts the document
};

enum class PaymentFilter { All, Open, Paid };

void WriteDeadlineList(platform::ReportTarget& control, DeadlineSide side, PaymentFilter filter,
                       const ReportRange& range);

// `party` is the description as typed, not empty; it is printed in the first page's heading. A
// description the chart does not hold gives a statement without deadlines.
void WritePartyDeadlineStatement(platform::ReportTarget& control, DeadlineSide side,
                                 const QString& party, const ReportRange& range);

}  // namespace deadlines
