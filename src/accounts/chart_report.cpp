#include "accounts/chart_report.h"

#include "accounts/chart_access.h"
#include "core/archive_status.h"
#include "core/report_columns.h"
#include "core/store/account_sum.h"
#include "core/store/range_scan.h"
#include "platform/amounts.h"
#include "platform/page_counter.h"
#include "platform/report_target.h"

namespace accounts {

namespace {

using core::ChartEntryRecord;

// Where the reads of the print report a failure.
constexpr int kAlphabeticalReadPosition = 23011;  // the chart in name order
constexpr int kByMasterReadPosition = 23012;      // the chart in master order
constexpr core::store::AccountSumPositions kSumPositions{
    .purchases = 23013, .sales = 23014, .receipts = 23015};

QString Rule() { return core::MacronRule(95); }

platform::PageCounter::Frame ChartFrame(const ChartReportPage& page) {
    return {.rule = Rule(),
            .linesPerPage = page.linesPerPage,
            .heading = [&page](platform::PageCounter& pages) {
                pages.Line(Rule());
                pages.Line(QStringLiteral("Data: ") + page.date + QString(26, ' ') +
                           QStringLiteral("PIANO DEI CONTI") + QString(31, ' ') +
                           QStringLiteral("Pag. ") + QStringLiteral(" %1").arg(pages.page()));
                pages.Line(page.companyName);
                pages.Line(Rule());
                pages.Line(QStringLiteral("Descrizione") + QString(25, ' ') +
                           QStringLiteral("Totale importi registrati"));
            }};
}

// An entry line: counted, followed by the page-break test.
void Entry(platform::PageCounter& pages, const QString& line) {
    pages.Line(line);
    pages.EndPageIfFull();
}

// Out of range (an infinity) when the sum left the money type: the print is then dropped
// (core::EndPrint).
platform::Currency AccountTotal(const QString& id) {
    return core::store::SumAccount(id, kSumPositions);
}

// The chart in the order of `index`, each entry handed to `visit`; a failed read is reported at
// `position`. Once a read of the print failed (`reads`) the paper is dropped, so the scan stops
// there rather than tell the failure of each account's sum again.
template <class Visit>
void ScanChart(int index, int position, const core::ArchiveReadWatch& reads, Visit visit) {
    const int status = core::store::ForEachInOrder<ChartEntryRecord>(
        index, [&](const ChartEntryRecord& entry, const QString& id) {
            visit(entry, id);
            return !reads.Failed();
        });
    core::CheckStatus(status, core::kOpRead, core::kArchiveChart, position);
}

void WriteAlphabetical(platform::PageCounter& pages, const core::ArchiveReadWatch& reads) {
    ScanChart(ChartEntryRecord::kDescriptionIndex, kAlphabeticalReadPosition, reads,
              [&](const ChartEntryRecord& entry, const QString& id) {
                  if (entry.entryType == chart::kMaster) {
                      Entry(pages, QStringLiteral("*") + entry.description);
                  } else if (entry.entryType == chart::kAccount) {
                      Entry(pages, ChartReportAccountLine(ChartReportOrder::Alphabetical,
                                                          entry.description, AccountTotal(id)));
                  }
              });
}

void WriteByMasterPass(platform::PageCounter& pages, const QString& nature,
                       const core::ArchiveReadWatch& reads) {
    QString previousMaster = QStringLiteral("0");
    ScanChart(ChartEntryRecord::kFullCodeIndex, kByMasterReadPosition, reads,
              [&](const ChartEntryRecord& entry, const QString& id) {
                  if (entry.nature != nature) return;
                  if (entry.masterNumber != previousMaster) {
                      pages.Line(QStringLiteral(" "));  // counted, without the test
                      previousMaster = entry.masterNumber;
                  }
                  if (entry.entryType == chart::kMaster) {
                      Entry(pages, entry.description);
                  } else if (entry.entryType == chart::kAccount) {
                      Entry(pages, ChartReportAccountLine(ChartReportOrder::ByMaster,
                                                          entry.description, AccountTotal(id)));
                  }
              });
}

}  // namespace

QString ChartReportAccountLine(ChartReportOrder order, const QString& description,
                               platform::Currency total) {
    const QString padding(std::max<int>(0, 30 - description.size()), ' ');
    // (a sum the money type computed, its widest after a blank)
    const QString amount =
        core::AmountColumnApart(total, core::AmountColumnWidth(core::Domain::ShownTotal));
    if (order == ChartReportOrder::Alphabetical)
        return QStringLiteral(" ") + description + padding + amount;
    return QStringLiteral(" ") + description + QStringLiteral(" ") + padding + amount;
}

void WriteChartReport(platform::ReportTarget& control, ChartReportOrder order,
                      const ChartReportPage& page) {
    platform::PrintControlPages pages(control, ChartFrame(page));
    const core::ArchiveReadWatch reads;
    if (order == ChartReportOrder::Alphabetical) {
        WriteAlphabetical(pages, reads);
    } else {
        WriteByMasterPass(pages, QStringLiteral("r"), reads);
        pages.Uncounted(QStringLiteral(" "));
        if (!reads.Failed()) WriteByMasterPass(pages, QStringLiteral("c"), reads);
    }
    pages.Uncounted(Rule());
}

}  // namespace accounts
