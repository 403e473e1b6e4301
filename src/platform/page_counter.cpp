/*
 * Passes report lines to a sink, counting those that fill a page. The constructor and each NewPage
 * write the heading, which calls back into the same counter.
 */
#include "platform/page_counter.h"

#include <utility>

#include "platform/report_target.h"

namespace platform {

void PrintControlSink::Text(QStringView line) { control_.AddText(line); }

void PrintControlSink::NewPage() { control_.NewPage(); }

PageCounter::PageCounter(PageSink& sink, Frame frame) : sink_(sink), frame_(std::move(frame)) {
    WriteHeading();
}

void PageCounter::Line(QStringView text) {
    sink_.Text(text);
    ++count_;
}

void PageCounter::Uncounted(QStringView text) { sink_.Text(text); }

void PageCounter::EndPageIfFull() {
    // With linesPerPage 60, a count of 60 still returns; 61 closes the page.
    if (count_ <= frame_.linesPerPage) return;
    sink_.Text(frame_.rule);
    NewPage();
}

void PageCounter::NewPage() {
    sink_.NewPage();
    ++page_;
    WriteHeading();
}

void PageCounter::WriteHeading() {
    count_ = 0;
    if (frame_.heading) frame_.heading(*this);
}

}  // namespace platform
