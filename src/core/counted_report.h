// The page rule of the reports that count their own lines: the heading counts as
// its lines, each body line as one; the page ends after the body line (or the pair of lines)
// that brings the count above gLinesPerPage, with a closing rule line, and the next page
// starts with the heading again. The closing rule and total of the last page are not
// counted.
//
//   CountedReport report(preview, rule, [&](CountedReport& r) { r.Line(rule); ... });
//   report.Line(detail);
//   report.EndPageIfFull();
//   ...
//   report.Uncounted(rule);
//   report.Uncounted("Totale importo: " + total);
//   report.Finish();
//
// The document is written into the print control of ANTEP through BeginPrint and EndPrint.
#pragma once

#include <QString>
#include <functional>

namespace core {

class CountedReport {
public:
    using Heading = std::function<void(CountedReport&)>;

    // Starts the document (BeginPrint) and writes the first page's heading.
    CountedReport(bool preview, QString rule, Heading heading);
    ~CountedReport();
    CountedReport(const CountedReport&) = delete;
    CountedReport& operator=(const CountedReport&) = delete;

    void Line(const QString& text);       // counted
    void Uncounted(const QString& text);
    // After a body line: when the count is above gLinesPerPage, the closing rule, a new page
    // and the heading (the count starts again with it).
    void EndPageIfFull();
    // Replaces the heading for the following pages.
    void SetHeading(Heading heading) { heading_ = std::move(heading); }
    // Ends the document: the preview shown, or the document printed (EndPrint).
    void Finish();

    int page() const { return page_; }
    int lineCount() const { return lineCount_; }

private:
    QString rule_;
    Heading heading_;
    int page_ = 1;
    int lineCount_ = 0;
    bool finished_ = false;
};

}  // namespace core
