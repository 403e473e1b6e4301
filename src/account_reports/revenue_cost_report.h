// The body shared by the general summary (one amount per master) and the forecast budget
// print (registered, forecast and their difference per master or account): the revenue
// rows, their totals, the cost rows, their totals and the registered revenues minus the
// registered costs. The two reports differ only in the table below:
//
//   report               heading title               amount columns           rule
//   general summary      RIEPILOGO RICAVI E COSTI    registered               45 "-"
//   forecast budget      BILANCIO PREVISIONALE       registered, forecast,    73 "-"
//                                                    registered - forecast
//
// Amounts are those shown: each row's amounts are rounded to the cent as shown, and each
// total is the sum of its section's shown rows. A row of a nature other than "r" and "c" is
// printed in neither section. Each amount column holds the widest sum the money type computes
// after a blank, so that the columns stay in line whatever the figures; the rules grow with
// them.
//
// Pages: the rows count; after every row of the table, printed or not, the page test. A
// totals block counts its four lines but makes no test.
#pragma once

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

#include "account_reports/report_pages.h"
#include "platform/currency.h"

namespace platform {
class ReportTarget;
}

namespace account_reports {

struct SummaryRow {
    QString name;
    QString nature;                           // "r" revenue, "c" cost
    std::vector<platform::Currency> amounts;  // shown amounts, one per column
};

struct SummaryLayout {
    ReportHeading heading;
    std::size_t columns = 1;  // amounts per row and per totals line
    int ruleLength = 45;      // as the design drew it over amount columns of 14
};

// Writes the report into a started document whose font is set.
void WriteRevenueCostReport(platform::ReportTarget& control, const std::vector<SummaryRow>& rows,
                            const SummaryLayout& layout);

// The name in 30 columns, then each amount right-aligned after a blank in a column that holds
// the widest sum of the money type: SummaryLineLength(columns) characters.
QString SummaryLine(const QString& name, const std::vector<platform::Currency>& amounts);
int SummaryLineLength(std::size_t columns);
// A column heading drawn over the design's amount columns of 14, with the caption of each
// amount column (in order) moved over its grown column.
QString SummaryColumnsHeading(const QString& design, std::initializer_list<QStringView> captions);

}  // namespace account_reports
