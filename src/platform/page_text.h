// The one shape of a page's lines: their characters kept one after the other in one text, and
// each line where its characters start in it and how many they are. A page of many lines is
// one text, not one a line. The print document's pages (PrintPage, whose lines also carry their
// font and place) and the pages a print model keeps before it is printed (TextPage) are of it.
//
//   TextPage page;
//   page.AddLine(u"Totale:");               // copied into the page's text
//   for (const TextSpan& line : page.lines) Print(page.Text(line));
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Where a line's characters are in its page's text.
struct TextSpan {
    qsizetype from = 0;    // where its characters start
    qsizetype length = 0;  // how many they are
};

// A page of `Line`s: TextSpan, or a line that has its members (from, length) among others.
template <class Line>
struct LinesInOneText {
    std::vector<Line> lines;
    QString text;  // the characters of the lines, one line after the other

    // The characters of a line of the page, valid while the page's text is not added to.
    QStringView Text(const Line& line) const {
        return QStringView(text).sliced(line.from, line.length);
    }
    // Adds a line with the given characters (copied: they may be a buffer the writer writes
    // its next line over), whose place in the page's text is set here.
    void AddLine(Line line, QStringView characters) {
        line.from = text.size();
        line.length = characters.size();
        text.append(characters);
        lines.push_back(std::move(line));
    }
};

// A page of plain lines, as a print model keeps it.
struct TextPage : LinesInOneText<TextSpan> {
    void AddLine(QStringView characters) { LinesInOneText::AddLine({}, characters); }
    // The texts of the page's lines, in order ("" for an empty line).
    QStringList Texts() const;
};

// The pages of a print model, each a TextPage. Their memory is reused from one model to the
// next rather than handed back to the system and touched afresh by the next one (a register of
// a busy month holds some megabytes): when the pages are dropped, their texts and line lists,
// emptied with their room kept, are kept on the thread (platform/kept_room.h), and the pages of
// the next model are made in them. A page takes the room of the fullest page before it, so
// that the pages of one report, which hold about as much as one another, are not moved as
// they are written.
class TextPages {
public:
    TextPages() = default;
    TextPages(TextPages&& other) noexcept;
    TextPages& operator=(TextPages&& other) noexcept;
    ~TextPages();

    // Appends an empty page.
    TextPage& NewPage();

    std::size_t size() const { return pages_.size(); }
    bool empty() const { return pages_.empty(); }
    const TextPage& operator[](std::size_t i) const { return pages_[i]; }
    const TextPage& at(std::size_t i) const { return pages_.at(i); }
    TextPage& back() { return pages_.back(); }
    const TextPage& back() const { return pages_.back(); }
    std::vector<TextPage>::const_iterator begin() const { return pages_.begin(); }
    std::vector<TextPage>::const_iterator end() const { return pages_.end(); }

private:
    // Gives the pages' memory to the kept pages, as far as they take it.
    void Keep();

    std::vector<TextPage> pages_;
    std::size_t mostLines_ = 0;
    qsizetype mostCharacters_ = 0;
};

}  // namespace platform
