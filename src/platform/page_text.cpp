/*
 * Recycles page memory between print models. NewPage draws a page from the thread's kept ones and
 * sizes it by the pages before it; the destructor and move assignment hand pages back through
 * Keep. A page must be filled before the next NewPage, which measures it then and may move it,
 * ending earlier references.
 */
#include "platform/page_text.h"

#include <algorithm>
#include <utility>

#include "platform/kept_room.h"

namespace platform {

QStringList TextPage::Texts() const {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const TextSpan& line : lines) texts << Text(line).toString();
    return texts;
}

TextPages::TextPages(TextPages&& other) noexcept
    : pages_(std::move(other.pages_)),
      mostLines_(other.mostLines_),
      mostCharacters_(other.mostCharacters_) {
    other.pages_.clear();
}

TextPages& TextPages::operator=(TextPages&& other) noexcept {
    if (this != &other) {
        // Must come before the assignment below, which would otherwise free the old pages' memory
        // instead of keeping it.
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
    // After pages of 40 and 55 lines, the third reserves 55.
    if (!pages_.empty()) {
        mostLines_ = std::max(mostLines_, pages_.back().lines.size());
        mostCharacters_ = std::max(mostCharacters_, pages_.back().text.size());
    }
    pages_.push_back(TakeKept<TextPage>());
    TextPage& page = pages_.back();
    page.lines.reserve(mostLines_);
    page.text.reserve(mostCharacters_);
    return page;
}

void TextPages::Keep() {
    for (TextPage& page : pages_) {
        // Counted in bytes from capacity, which emptying leaves unchanged.
        const std::size_t room = static_cast<std::size_t>(page.text.capacity()) * sizeof(QChar) +
                                 page.lines.capacity() * sizeof(TextSpan);
        page.lines.clear();
        page.text.resize(0);  // keeps its room
        // Let go when the kept room is full.
        platform::Keep(std::move(page), room);
    }
    pages_.clear();
}

}  // namespace platform
