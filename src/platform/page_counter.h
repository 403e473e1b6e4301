// The print model's page rule for the reports that count their own lines, with the heading, the
// closing rule and the lines per page as parameters:
//   - the heading opens every page; the count starts again at 0 with it, and each line it
//     writes with Line counts (a heading whose count is not its lines says so with SetCount);
//   - a body line written with Line counts, one written with Uncounted does not;
//   - EndPageIfFull, where the report asks for the test (after a body line, or after the pair
//     of lines that belong together): once the count is above the lines per page, the closing
//     rule, a new page and the heading;
//   - NewPage starts a page without the closing rule (a summary on a page of its own).
// The lines go to a PageSink: the print control of a started document, or a list of pages
// (TextPage).
//
//   const auto heading = [&](platform::PageCounter& p) {
//       p.Line(rule);
//       p.Line(title + " Pag. " + QString::number(p.page()));
//       p.Line(rule);
//   };
//   platform::PrintControlPages pages(control, {rule, core::gLinesPerPage, heading});
//   for (const Row& row : rows) {
//       pages.Line(LineOf(row));
//       pages.EndPageIfFull();
//   }
//   pages.Uncounted(rule);
#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <utility>
#include <vector>

#include "platform/page_text.h"

namespace platform {

class ReportTarget;

// Where the counted pages go. A line is handed as a view, valid for the call (a line written
// in a buffer of the writer's, or a text): the sink copies it.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void Text(QStringView line) = 0;
    virtual void NewPage() = 0;
};

// The lines into the print control of a started document.
class PrintControlSink : public PageSink {
public:
    explicit PrintControlSink(platform::ReportTarget& control) : control_(control) {}
    void Text(QStringView line) override;
    void NewPage() override;

private:
    platform::ReportTarget& control_;
};

// The pages kept as pages of plain lines, for a print model that is printed later.
class PageListSink : public PageSink {
public:
    PageListSink() { pages_.NewPage(); }
    void Text(QStringView line) override { pages_.back().AddLine(line); }
    void NewPage() override { pages_.NewPage(); }
    TextPages TakePages() { return std::move(pages_); }

private:
    TextPages pages_;
};

class PageCounter {
public:
    using Heading = std::function<void(PageCounter&)>;
    struct Frame {
        QString rule;      // closes a full page
        int linesPerPage;  // a page ends once its count is above this
        Heading heading;   // opens every page
    };

    // Writes the first page's heading.
    PageCounter(PageSink& sink, Frame frame);
    PageCounter(const PageCounter&) = delete;
    PageCounter& operator=(const PageCounter&) = delete;

    // A counted line: a view of a buffer of the writer's, or a text.
    void Line(QStringView text);
    void Line(const QString& text) { Line(QStringView(text)); }
    void Uncounted(QStringView text);
    void Uncounted(const QString& text) { Uncounted(QStringView(text)); }
    void SetCount(int count) { count_ = count; }
    // Past the lines per page: the closing rule, a new page and the heading.
    void EndPageIfFull();
    // A new page and the heading, without the closing rule.
    void NewPage();
    // Replaces the heading for the following pages.
    void SetHeading(Heading heading) { frame_.heading = std::move(heading); }

    int page() const { return page_; }
    int count() const { return count_; }
    const QString& rule() const { return frame_.rule; }

private:
    void WriteHeading();

    PageSink& sink_;
    Frame frame_;
    int page_ = 1;
    int count_ = 0;
};

// A report's counted pages written straight into the print control of a started document.
class PrintControlPages : private PrintControlSink, public PageCounter {
public:
    PrintControlPages(ReportTarget& control, Frame frame)
        : PrintControlSink(control), PageCounter(*this, std::move(frame)) {}
};

}  // namespace platform
