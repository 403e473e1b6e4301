/*
 * Supplies the heading and closing rule that a page counter prints around a report's lines, both
 * drawn from one rule string so that their widths agree.
 */
#include "account_reports/report_pages.h"

#include <algorithm>

#include "core/report_columns.h"

namespace account_reports {

namespace {

constexpr int kHeadingRuleLength = 95;

}  // namespace

QString HeadingTitleLine(const QString& date, const QString& title) {
    return QStringLiteral("Data: ") + date + QString(26, QLatin1Char(' ')) + title;
}

platform::PageCounter::Frame ReportFrame(const ReportHeading& heading) {
    // (as long as the column heading where its columns grew past the design's rule)
    const QString rule =
        core::MacronRule(std::max(kHeadingRuleLength, static_cast<int>(heading.columns.size())));
    // The callback holds its own copies of the rule and heading, so the frame stays usable after
    // the caller's heading is gone. A 110-character column heading gives a rule of 110; one of 80
    // keeps 95.
    return {.rule = rule,
            .linesPerPage = heading.linesPerPage,
            .heading = [rule, heading](platform::PageCounter& pages) {
                pages.Line(rule);
                pages.Line(HeadingTitleLine(heading.date, heading.title));
                pages.Line(heading.companyName);
                pages.Line(rule);
                pages.Line(heading.columns);
            }};
}

}  // namespace account_reports
