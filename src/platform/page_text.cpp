#include "platform/page_text.h"

#include <algorithm>
#include <utility>

namespace platform {

QStringList TextPage::Texts() const {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const TextSpan& line : lines) texts << Text(line).toString();
    return texts;
}

namespace {

// The pages of the models dropped on this thread, emptied with their room kept.
struct KeptPages {
    std::vector<TextPage> pages;
    qsizetype characters = 0;  // the room of their texts
};
thread_local KeptPages tKept;

}  // namespace

TextPages::TextPages(TextPages&& other) noexcept
    : pages_(std::move(other.pages_)),
      mostLines_(other.mostLines_),
      mostCharacters_(other.mostCharacters_) {
    other.pages_.clear();
}

TextPages& TextPages::operator=(TextPages&& other) noexcept {
    if (this != &other) {
        Keep();
        pages_ = std::move(other.pages_);
        other.pages_.clear();
        mostLines_ = other.mostLines_;
        mostCharacters_ = other.mostCharacters_;
    }
    return *this;
}

TextPages::~TextPages() { Keep(); }

TextPage& TextPages::NewPage() {
    if (!pages_.empty()) {
        mostLines_ = std::max(mostLines_, pages_.back().lines.size());
        mostCharacters_ = std::max(mostCharacters_, pages_.back().text.size());
    }
    if (tKept.pages.empty()) {
        pages_.emplace_back();
    } else {
        pages_.push_back(std::move(tKept.pages.back()));
        tKept.pages.pop_back();
        tKept.characters -= pages_.back().text.capacity();
    }
    TextPage& page = pages_.back();
    page.lines.reserve(mostLines_);
    page.text.reserve(mostCharacters_);
    return page;
}

qsizetype TextPages::KeptCharacters() { return tKept.characters; }

void TextPages::Keep() {
    for (TextPage& page : pages_) {
        const qsizetype room = page.text.capacity();
        if (tKept.characters + room > kKeptCharacters) break;
        page.lines.clear();
        page.text.resize(0);  // keeps its room
        tKept.characters += room;
        tKept.pages.push_back(std::move(page));
    }
    pages_.clear();
}

}  // namespace platform
