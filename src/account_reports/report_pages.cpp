#include "account_reports/report_pages.h"

#include "core/report_columns.h"
#include "platform/print_control.h"

namespace accountreports {

namespace {

constexpr int kHeadingRuleLength = 95;

QString HeadingRule() { return core::MacronRule(kHeadingRuleLength); }

}  // namespace

QString HeadingTitleLine(const QString& date, const QString& title) {
    return QStringLiteral("Data: ") + date + QString(26, QLatin1Char(' ')) + title;
}

ReportPages::ReportPages(platform::PrintControl& control, ReportHeading heading)
    : control_(control), heading_(std::move(heading)) {
    WriteHeading();
}

void ReportPages::WriteHeading() {
    control_.AddText(HeadingRule());
    control_.AddText(HeadingTitleLine(heading_.date, heading_.title));
    control_.AddText(heading_.companyName);
    control_.AddText(HeadingRule());
    control_.AddText(heading_.columns);
    count_ = 5;
}

void ReportPages::CountedLine(const QString& text) {
    control_.AddText(text);
    ++count_;
}

void ReportPages::Line(const QString& text) { control_.AddText(text); }

void ReportPages::PageTest() {
    if (count_ <= heading_.linesPerPage) return;
    control_.AddText(HeadingRule());
    control_.NewPage();
    WriteHeading();
}

}  // namespace accountreports
