/*
 * Ties the start and end of a print document to the lifetime of a page counter.
 */
#include "core/windows/counted_report.h"

#include <QApplication>

#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"

namespace core {

detail::StartedDocument::StartedDocument(bool preview) : sink(BeginPrint(preview)) {}

CountedReport::CountedReport(bool preview, QString rule, Heading heading)
    : StartedDocument(preview),
      platform::PageCounter(
          sink,
          {.rule = std::move(rule), .linesPerPage = gLinesPerPage, .heading = std::move(heading)}) {
}

CountedReport::~CountedReport() {
    // Without Finish the document is not ended here; only the override cursor is taken off.
    if (!finished_) QApplication::restoreOverrideCursor();
}

void CountedReport::Finish() {
    if (finished_) return;
    // Set before EndPrint, so a repeated call does nothing.
    finished_ = true;
    EndPrint();
}

}  // namespace core
