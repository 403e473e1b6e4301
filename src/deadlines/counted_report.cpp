/*
 * Drives a paged print job: construction begins printing and runs the heading callback, and
 * callers then add lines, test for a full page and call Finish once.
 */
#include "deadlines/counted_report.h"

#include <QApplication>

#include "core/antep.h"
#include "core/report_printer.h"

namespace deadlines {

CountedReport::CountedReport(bool preview, QString rule, Heading heading)
    : rule_(std::move(rule)), heading_(std::move(heading)) {
    core::BeginPrint(preview);
    heading_(*this);
}

CountedReport::~CountedReport() {
    if (!finished_) QApplication::restoreOverrideCursor();
}

void CountedReport::Line(const QString& text) {
    core::Antep().VSPrinter->AddText(text);
    ++lineCount_;
}

void CountedReport::Uncounted(const QString& text) { core::Antep().VSPrinter->AddText(text); }

void CountedReport::EndPageIfFull() {
    if (lineCount_ <= core::gLinesPerPage) return;
    Uncounted(rule_);
    core::Antep().VSPrinter->NewPage();
    ++page_;
    lineCount_ = 0;
    heading_(*this);
}

void CountedReport::Finish() {
    if (finished_) return;
    finished_ = true;
    core::EndPrint();
}

}  // namespace deadlines
