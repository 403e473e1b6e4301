// The chart of accounts print: the masters and accounts of the chart, each account with the
// total registered on it in the three VAT registers of the year, alphabetical or by master
// (revenues, then costs), written line by line into the print control with its page
// headings.
#pragma once

#include <QString>

#include "platform/currency.h"

namespace platform {
class ReportTarget;
}

namespace accounts {

enum class ChartReportOrder { Alphabetical, ByMaster };

struct ChartReportPage {
    QString date;         // "dd/mm/yyyy", the same on every page
    QString companyName;
    int linesPerPage = 65;
};

// Writes the body of the report (headings, entries, page breaks, closing rule) into a
// control whose document has been started and whose font is set. Each account's total is
// summed in the money type; one that leaves it counts on the caller's
// platform::AmountRangeWatch, for core::EndPrint to drop the document. A read of the chart or
// of a register that fails is reported by the status check, for core::EndPrint to drop the
// document too, and the report reads no further.
void WriteChartReport(platform::ReportTarget& control, ChartReportOrder order,
                      const ChartReportPage& page);

// The line of an account: its description and total in the order's columns.
QString ChartReportAccountLine(ChartReportOrder order, const QString& description,
                               platform::Currency total);

}  // namespace accounts
