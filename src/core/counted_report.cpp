/*
 * Writes a report line by line to the print control, counting lines to decide when the heading
 * callback opens a new page.
 */
#include "core/counted_report.h"

#include <QApplication>

#include "core/antep.h"
#include "core/report_printer.h"

namespace core {

CountedReport::CountedReport(bool preview, QString rule, Heading heading)
    : rule_(std::move(rule)), heading_(std::move(heading)) {
    BeginPrint(preview);
    heading_(*this);
}

CountedReport::~CountedReport() {
    if (!finished_) QApplication::restoreOverrideCursor();
}

void CountedReport::Line(const QString& text) {
    Antep().VSPrinter->AddText(text);
    ++lineCount_;
}

void CountedReport::Uncounted(const QString& text) { Antep().VSPrinter->AddText(text); }

void CountedReport::EndPageIfFull() {
    // The test is "above", not "at": with gLinesPerPage at 60, a count of 60 stays on the page and
    // 61 ends it.
    if (lineCount_ <= gLinesPerPage) return;
    Uncounted(rule_);
    Antep().VSPrinter->NewPage();
    ++page_;
    lineCount_ = 0;
    heading_(*this);
}

void CountedReport::Finish() {
    if (finished_) return;
    finished_ = true;
    EndPrint();
}

}  // namespace core
