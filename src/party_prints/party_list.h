// The parametric list of the customers or the suppliers: one line per party of the chart, in
// name order, with the columns the user ticked. Columns are aligned with blanks only: each is
// its text (cut to its width less one when longer) followed by blanks up to its width.
//
// Each page: a rule, the title line ("Data: ", the date, the title, "Pag." and the page
// number), the company's name, a rule and the column headings; then the party lines. After a
// party line that takes the count of the page past the lines per page, the page closes with a
// rule and the next one begins with the heading. The list ends with a rule and an empty line.
#pragma once

#include <QString>
#include <array>

namespace platform {
class ReportTarget;
}  // namespace platform

namespace party_prints {

// One printable column: its box (index of the Check2 array), the box's caption, the heading
// text ("" for a column of blanks), the width and the chart field it prints.
struct PartyColumn {
    int box;
    const char* caption;
    const char* heading;
    int width;
    int field;
};

// The columns in print order (the mobile, box 13, before the payment term, box 10).
const std::array<PartyColumn, 12>& PartyColumns();

// What sets the customer list apart from the supplier list.
struct PartyListKind {
    const char* window;     // "sps", "spsforn"
    const char* caption;    // the window's caption
    const char* entryType;  // "c", "f"
    const char* title;      // "STAMPA CLIENTI", "STAMPA FORNITORI"
};
const PartyListKind& CustomerList();
const PartyListKind& SupplierList();

// Which boxes are ticked, by box index (0 to 13; 11 and 12 unused).
using TickedColumns = std::array<bool, 14>;

// The sum of the widths of the ticked columns.
int LineWidth(const TickedColumns& ticked);

// A column's text followed by blanks up to its width; cut to width - 1 when longer.
QString ColumnText(const QString& text, int width);

struct PartyListPage {
    QString date;          // "dd/mm/yyyy"
    QString companyName;
};

// Writes the list into a started document's print control by platform::PageCounter's rule,
// gLinesPerPage lines a page. False when a chart read failed (reported; the list ends with what
// was read).
bool WritePartyList(platform::ReportTarget& control, const PartyListKind& kind,
                    const TickedColumns& ticked, const PartyListPage& page);

}  // namespace party_prints
