/*
 * Prints the customers or the suppliers as a table of fixed-width text, one line per party, with
 * the ticked columns only. PartyColumns drives everything: the line width, the headings and each
 * party's line go through it in the same order with the same widths, which keeps them aligned. The
 * kind of list supplies the entry type for the scan and the title; the page counter takes the
 * lines and writes the heading.
 */
#include "party_prints/party_list.h"

#include <algorithm>

#include "core/print_setup.h"
#include "core/value_domains.h"
#include "party_prints/chart_scan.h"
#include "platform/page_counter.h"

namespace party_prints {

namespace {

// Status-check position of the chart's reads.
constexpr int kChartScanPosition = 1701;

constexpr PartyListKind kCustomers{"sps", "Stampa parametrica clienti", "c", "STAMPA CLIENTI"};
constexpr PartyListKind kSuppliers{"spsforn", "Stampa parametrica fornitori", "f",
                                   "STAMPA FORNITORI"};

// The numbers are the `field` values of PartyColumns; a column added there needs its case here, or
// it prints as blanks.
QString FieldText(const core::ChartEntryRecord& entry, int field) {
    switch (field) {
        case 1: return entry.description;
        case 2: return entry.description2;
        case 3: return entry.address;
        case 4: return entry.town;
        case 5: return entry.province;
        case 6: return entry.postCode;
        case 7: return entry.vatNumber;
        case 8: return entry.taxCode;
        case 14: return entry.paymentTerm;
        case 15: return entry.phone;
        case 16: return entry.fax;
        case 26: return entry.mobile;
        default: return {};
    }
}

}  // namespace

// The order of the rows is the order of printing, while `box` is the index into the ticks. The two
// differ at the end: box 13 is printed before box 10.
const std::array<PartyColumn, 12>& PartyColumns() {
    static const std::array<PartyColumn, 12> columns{{
        {0, "Ragione sociale", "Ragione sociale", 31, 1},
        {1, "2° rigo ragione sociale", "", 31, 2},
        {2, "Indirizzo", "Indirizzo", 31, 3},
        {3, "CAP", "CAP", 6, 6},
        {4, "Città", "Città", 26, 4},
        {5, "Provincia", "", 3, 5},
        {6, "Partita iva", "P. iva", 12, 7},
        {7, "Codice fiscale", "Codice fiscale", 17, 8},
        {8, "Telefono", "Telefono", 25, 15},
        {9, "Fax", "Fax", 25, 16},
        {13, "Cellulare", "Cellulare", 25, 26},
        {10, "Condizioni pagamento", "Pagamento", 31, 14},
    }};
    return columns;
}

const PartyListKind& CustomerList() { return kCustomers; }
const PartyListKind& SupplierList() { return kSuppliers; }

// Only ticked columns count; with all twelve ticked the line is 263 characters wide.
int LineWidth(const TickedColumns& ticked) {
    int width = 0;
    for (const PartyColumn& column : PartyColumns())
        if (ticked[column.box]) width += column.width;
    return width;
}

QString ColumnText(const QString& text, int width) {
    // Cut to one less than the width, so at least one blank parts a column from the next: at width
    // 6 a text keeps five characters.
    return text.left(width - 1).leftJustified(width, QLatin1Char(' '));
}

bool WritePartyList(platform::ReportTarget& control, const PartyListKind& kind,
                    const TickedColumns& ticked, const PartyListPage& page) {
    // The minimum keeps the `width - 56` blanks of the title line from going negative: with the
    // name column alone, 31 wide, the width becomes 70 and the gap 14.
    const int width = std::max(LineWidth(ticked), 70);
    const QString rule(width, QChar(0x00AF));
    QString headings;
    for (const PartyColumn& column : PartyColumns())
        if (ticked[column.box]) headings += ColumnText(QString::fromUtf8(column.heading), column.width);
    // Captures by reference, so the rule, the headings and the page data must outlive `report`,
    // which calls it. The page number is taken from the counter at each call.
    const auto heading = [&](platform::PageCounter& r) {
        r.Line(rule);
        r.Line(QStringLiteral("Data: ") + page.date + QString(20, ' ') +
               QString::fromLatin1(kind.title) + QString(width - 56, ' ') + QStringLiteral("Pag.") +
               core::NumberText(r.page()));
        r.Line(page.companyName);
        r.Line(rule);
        r.Line(headings);
    };
    platform::PrintControlPages report(control, {rule, core::gLinesPerPage, heading});
    // The visitor always answers true, so false here can only mean that a read failed and was
    // reported.
    const bool complete = ScanPartiesInSnapshot(
        QString::fromLatin1(kind.entryType), kChartScanPosition,
        [&](const QString&, const core::ChartEntryRecord& entry) {
            QString line;
            for (const PartyColumn& column : PartyColumns())
                if (ticked[column.box])
                    line += ColumnText(FieldText(entry, column.field), column.width);
            report.Line(line);
            report.EndPageIfFull();
            return true;
        });
    // The closing rule is written after a failed scan too; the caller learns of the failure from
    // the answer.
    report.Uncounted(rule);
    report.Uncounted(QString());
    return complete;
}

}  // namespace party_prints
