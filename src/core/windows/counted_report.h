// A report printed through the print control of ANTEP under the page rule of platform::PageCounter
// (platform/page_counter.h), with gLinesPerPage lines a page: the document is started
// (BeginPrint) before the first heading and ended by Finish (EndPrint). The closing rule and
// total of the last page are not counted.
//
//   CountedReport report(preview, rule, [&](platform::PageCounter& r) { r.Line(rule); ... });
//   report.Line(detail);
//   report.EndPageIfFull();
//   ...
//   report.Uncounted(rule);
//   report.Uncounted("Totale importo: " + total);
//   report.Finish();
#pragma once

#include <QString>

#include "platform/page_counter.h"

namespace core {

namespace detail {

// The started document, ahead of the counter that writes into it.
struct StartedDocument {
    explicit StartedDocument(bool preview);
    platform::PrintControlSink sink;
};

}  // namespace detail

class CountedReport : private detail::StartedDocument, public platform::PageCounter {
public:
    // Starts the document (BeginPrint) and writes the first page's heading.
    CountedReport(bool preview, QString rule, Heading heading);
    ~CountedReport();

    // Ends the document: the preview shown, or the document printed (EndPrint).
    void Finish();

private:
    bool finished_ = false;
};

}  // namespace core
