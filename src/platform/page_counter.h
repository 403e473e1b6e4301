// The print model's page rule for the reports that count their own lines, with the heading, the
// closing rule and the lines per page as parameters:
//   - the heading opens every page; the count starts again at 0 with it, and each line it
//     writes with Line counts (a heading whose count is not its lines says so with SetCount);
//   - a body line written with Line counts, one written with Uncounted does not;
//   - EndPageIfFull, where the report asks for the test (after a body line, or after the pair
//     of lines that belong together): once the count is above the lines per page, the closing
//     rule, a new page and the heading;
//   - NewPage starts a page without the closing rule (a summary on a page of its own).
// The lines go to a PageSink: the print control of a started document, or a list of pages.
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
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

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

// The lines of one page of a print model, kept one after the other in one text with where
// each ends: a model of many thousands of lines holds a few texts, not one a line.
class PageLines {
public:
    void Append(QStringView line) {
        text_.append(line);
        ends_.push_back(text_.size());
    }
    // Room for `lines` lines of `characters` in all.
    void Reserve(qsizetype lines, qsizetype characters) {
        ends_.reserve(static_cast<std::size_t>(lines));
        text_.reserve(characters);
    }
    qsizetype size() const { return static_cast<qsizetype>(ends_.size()); }
    qsizetype characters() const { return text_.size(); }
    // Line i (0 to size() - 1), valid while the page lives.
    QStringView operator[](qsizetype i) const {
        const qsizetype from = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
        return QStringView(text_).sliced(from, ends_[static_cast<std::size_t>(i)] - from);
    }
    QStringView back() const { return (*this)[size() - 1]; }
    // Each line a text of its own.
    QStringList Lines() const;

private:
    QString text_;
    std::vector<qsizetype> ends_;  // the end of each line in text_
};

// The pages kept as lists of lines, for a print model that is printed later.
class PageListSink : public PageSink {
public:
    PageListSink() : pages_(1) {}
    void Text(QStringView line) override { pages_.back().Append(line); }
    // A new page takes room for as many lines and characters as the fullest page before it
    // held: pages differ by the few lines of an entry kept whole, and a page that outgrows
    // its room is moved.
    void NewPage() override {
        mostLines_ = std::max(mostLines_, pages_.back().size());
        mostCharacters_ = std::max(mostCharacters_, pages_.back().characters());
        pages_.emplace_back();
        pages_.back().Reserve(mostLines_, mostCharacters_);
    }
    std::vector<PageLines> TakePages() { return std::move(pages_); }

private:
    std::vector<PageLines> pages_;
    qsizetype mostLines_ = 0;
    qsizetype mostCharacters_ = 0;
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
