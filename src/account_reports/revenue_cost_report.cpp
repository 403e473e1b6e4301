/*
 * Prints the summary in two passes over the same rows, first those of nature "r", then those of
 * nature "c", each followed by a totals block. Each pass hands its column totals back to the
 * writer, which keeps them for the closing revenues minus costs line. Rows, totals and that last
 * line all go through SummaryLine, so their columns agree.
 */
#include "account_reports/revenue_cost_report.h"

#include "core/report_columns.h"
#include "platform/report_target.h"

namespace account_reports {

namespace {

constexpr int kNameWidth = 30;
constexpr int kDesignAmountWidth = 14;
// A row's amounts are sums the money type computed.
constexpr core::Domain kAmountDomain = core::Domain::ShownTotal;
int AmountWidth() { return core::AmountColumnWidth(kAmountDomain); }

using Totals = std::vector<platform::Currency>;

// One section: its rows with the page test after every row of the table, then its totals
// block. Answers the section's totals.
Totals WriteSection(platform::PageCounter& pages, const std::vector<SummaryRow>& rows,
                    const QString& nature, std::size_t columns) {
    Totals totals(columns);
    for (const SummaryRow& row : rows) {
        if (row.nature == nature) {
            pages.Line(SummaryLine(row.name, row.amounts));
            // Both bounds matter: a row with fewer amounts than columns leaves the remaining
            // totals as they are, and amounts beyond the columns are printed by SummaryLine but
            // not totalled.
            for (std::size_t c = 0; c < columns && c < row.amounts.size(); ++c)
                totals[c] += row.amounts[c];
        }
        pages.EndPageIfFull();
    }
    return totals;
}

void WriteTotals(platform::PageCounter& pages, const QString& caption, const Totals& totals,
                 int ruleLength) {
    pages.Line(QString(ruleLength, QLatin1Char('-')));
    pages.Line(SummaryLine(caption, totals));
    pages.Line(QString());
    pages.Line(QString());
}

}  // namespace

QString SummaryLine(const QString& name, const std::vector<platform::Currency>& amounts) {
    QString line = core::TextColumn(name, kNameWidth);
    for (const platform::Currency amount : amounts)
        line += core::AmountColumnApart(amount, AmountWidth());
    return line;
}

int SummaryLineLength(std::size_t columns) {
    return kNameWidth + static_cast<int>(columns) * AmountWidth();
}

QString SummaryColumnsHeading(const QString& design, std::initializer_list<QStringView> captions) {
    std::vector<core::DesignedColumn> columns;
    for (const QStringView caption : captions)
        columns.push_back({caption, kDesignAmountWidth, kAmountDomain});
    return core::WidenedHeading(design, columns);
}

void WriteRevenueCostReport(platform::ReportTarget& control, const std::vector<SummaryRow>& rows,
                            const SummaryLayout& layout) {
    // At least one column, because the closing line reads element 0 of both totals.
    const std::size_t columns = std::max<std::size_t>(layout.columns, 1);
    // The rule grows by what each amount column gained over the design. If AmountWidth() were 20,
    // three columns and a rule of 73 would give 73 + 3 * (20 - 14) = 91.
    const int ruleLength =
        layout.ruleLength + static_cast<int>(columns) * (AmountWidth() - kDesignAmountWidth);
    platform::PrintControlPages pages(control, ReportFrame(layout.heading));
    const Totals revenues = WriteSection(pages, rows, QStringLiteral("r"), columns);
    WriteTotals(pages, QStringLiteral("Totale ricavi:"), revenues, ruleLength);
    const Totals costs = WriteSection(pages, rows, QStringLiteral("c"), columns);
    WriteTotals(pages, QStringLiteral("Totale costi:"), costs, ruleLength);
    pages.Uncounted(SummaryLine(QStringLiteral("Ricavi - Costi:"), {revenues[0] - costs[0]}));
}

}  // namespace account_reports
