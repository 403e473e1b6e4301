// The fixed-pitch columns every report line is built from. A line is blanks and values put
// into their columns: a text (a name, a description) is left-aligned and cut to its column, so
// that the next column keeps its place; a number or an amount is never cut: one wider than its
// column prints whole and pushes the rest of the line to the right.
//
//   const QString line = TextColumn(party.name, 30) + AmountColumn(total, 14) +
//                        RightColumn(PlainAmount(rate), 6);
//
// A line of many columns is built faster in one text, each column appended to it, and
// fastest in a LineText (a buffer of its own, handed to the page as a view, which the page
// copies into its own text, and written over for the next line):
//
//   LineText line;
//   AppendTextColumn(line, party.name, 30);
//   AppendRightColumn(line, PlainAmount(rate), 6);
//   pages.Line(line.View());
//   line.Clear();
//
// Amounts are written as FormatAmount (grouped, "1.234,56") or FormatPlainAmount (plain,
// "1234,56") writes them, to the cent as Currency::RoundToShownCent takes it: a total of a
// column adds the rounded rows, so that it equals the sum of the figures printed above it.
//
// A list (on screen or printed) keeps its columns in line whatever its figures: each amount
// column is as wide as the widest figure its rows can hold, after a blank, and the heading
// drawn for the design's narrower column has its captions moved over the grown columns:
//
//   AppendAmountColumn(line, amount, AmountColumnWidth(Domain::Total));
//   const QString header = WidenedHeading(kHeader, {{u"Importo", 14, Domain::Total}});
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "core/value_domains.h"
#include "platform/amounts.h"
#include "platform/currency.h"

namespace core {

// A report line built in one buffer of its own, each column appended to it, and made into
// one QString at the end: appending a column costs no allocation and no call into Qt. It
// takes the same column functions as a QString (AppendTextColumn(line, ...) below). The
// buffer past the line is kept blank, so that blanks (the most of a report line) are
// appended by moving the line's end.
class LineText {
public:
    LineText() { std::memcpy(inline_, kBlankLine.data(), sizeof inline_); }
    LineText(const LineText& other) : LineText() { Put(other.data_, other.size_); }
    LineText& operator=(const LineText& other) {
        if (this != &other) {
            const qsizetype before = size_;
            size_ = 0;
            Put(other.data_, other.size_);
            if (before > size_) std::fill(data_ + size_, data_ + before, kBlank);
        }
        return *this;
    }

    void append(QStringView text) { Put(text.utf16(), text.size()); }
    void append(QChar c) {
        Reserve(size_ + 1);
        data_[size_++] = c.unicode();
    }
    // Grows the line to `size` characters with `fill` (never shortens it).
    void resize(qsizetype size, QChar fill) {
        if (size <= size_) return;
        Reserve(size);
        if (fill.unicode() != kBlank) std::fill(data_ + size_, data_ + size, fill.unicode());
        size_ = size;
    }
    // Empties the line for the next one written in its buffer: its used part made blank again.
    void Clear() {
        std::fill(data_, data_ + size_, kBlank);
        size_ = 0;
    }
    qsizetype size() const { return size_; }
    QStringView View() const { return QStringView(data_, size_); }
    QString Text() const { return View().toString(); }

private:
    static constexpr qsizetype kInline = 192;  // a report line, and more
    static constexpr char16_t kBlank = u' ';
    // The blank buffer a line starts from, copied whole (quicker than filling it).
    static constexpr std::array<char16_t, kInline> kBlankLine = [] {
        std::array<char16_t, kInline> blanks{};
        blanks.fill(kBlank);
        return blanks;
    }();
    void Put(const char16_t* chars, qsizetype count) {
        Reserve(size_ + count);
        std::copy_n(chars, count, data_ + size_);
        size_ += count;
    }
    void Reserve(qsizetype size) {
        if (size > capacity_) Grow(size);
    }
    void Grow(qsizetype size);  // onto the heap, twice the size at the least

    char16_t inline_[kInline];
    std::unique_ptr<char16_t[]> heap_;
    char16_t* data_ = inline_;
    qsizetype size_ = 0;
    qsizetype capacity_ = kInline;
};

// `count` blanks (none for 0 or less) appended to the line (a QString or a LineText).
template <class Line>
void AppendBlanks(Line& line, qsizetype count) {
    if (count > 0) line.resize(line.size() + count, QLatin1Char(' '));
}
// The columns below, appended to a line.
template <class Line>
void AppendTextColumn(Line& line, QStringView text, int width) {
    line.append(text.left(width));
    AppendBlanks(line, width - text.size());
}
// (a number's text, never cut)
template <class Line>
void AppendLeftColumn(Line& line, QStringView text, int width) {
    line.append(text);
    AppendBlanks(line, width - text.size());
}
template <class Line>
void AppendRightColumn(Line& line, QStringView text, int width) {
    AppendBlanks(line, width - text.size());
    line.append(text);
}
template <class Line>
void AppendRightColumnApart(Line& line, QStringView text, int width) {
    if (text.size() >= width) line.append(QLatin1Char(' '));
    AppendRightColumn(line, text, width);
}

namespace detail {
template <void (*Append)(QString&, QStringView, int)>
QString Column(QStringView text, int width) {
    QString column;
    Append(column, text, width);
    return column;
}
}  // namespace detail

// The text left-aligned in `width` characters: padded with blanks, cut when longer.
inline QString TextColumn(const QString& text, int width) {
    return detail::Column<&AppendTextColumn<QString>>(text, width);
}
// A number's text left-aligned in `width` characters, never cut.
inline QString LeftColumn(const QString& text, int width) {
    return detail::Column<&AppendLeftColumn<QString>>(text, width);
}
// A number's text right-aligned in `width` characters, never cut.
inline QString RightColumn(const QString& text, int width) {
    return detail::Column<&AppendRightColumn<QString>>(text, width);
}
// RightColumn for columns of amounts that stand side by side (the VAT registers): a text of
// `width` characters or more prints after a blank, so that it never touches what stands
// before it, and pushes the rest of the line right ("1219999,99" in 10 gives " 1219999,99").
inline QString RightColumnApart(const QString& text, int width) {
    return detail::Column<&AppendRightColumnApart<QString>>(text, width);
}

// "######0.00": decimal comma, no thousands points; "" for 0 in the OrEmpty form.
QString PlainAmount(platform::Currency amount);
QString PlainAmountOrEmpty(platform::Currency amount);
// "###,###,##0.00": thousands points and decimal comma; "" for 0 in the OrEmpty form.
QString GroupedAmount(platform::Currency amount);
QString GroupedAmountOrEmpty(platform::Currency amount);
// GroupedAmount right-aligned in `width` characters, never cut.
QString AmountColumn(platform::Currency amount, int width);
// AmountColumn for amounts that stand side by side or after a text cut to its column: at
// least one blank before the figure whatever its width (RightColumnApart), so that a figure
// that fills its column never touches what stands before it and pushes the rest of the line
// right ("100.000.000.629,99" in 14 gives " 100.000.000.629,99"). The OrEmpty form leaves
// the column blank for 0.
QString AmountColumnApart(platform::Currency amount, int width);
QString AmountColumnApartOrEmpty(platform::Currency amount, int width);

// PlainAmountOrEmpty(amount) right-aligned in `width` characters after a blank when it fills
// them (AppendRightColumnApart), appended to the line without a text of its own.
template <class Line>
void AppendAmountApart(Line& line, platform::Currency amount, int width) {
    platform::AmountBuffer buffer;
    AppendRightColumnApart(
        line, amount.IsZero() ? QStringView() : platform::AmountView(amount, false, buffer), width);
}

// The width of a column that holds every figure of `domain` whole, grouped as FormatAmount
// writes it, after a blank that keeps it off what stands before it: 19 for an Amount
// (" -99.999.999.999,99"), 22 for a Total, 24 for a ShownTotal (a sum the money type computed).
int AmountColumnWidth(Domain domain);

// An amount column of a heading's design: the caption over it, its width in the design and
// the domain of its figures, whose AmountColumnWidth it is given.
struct DesignedColumn {
    QStringView caption;
    int designWidth;
    Domain domain;
};
// The heading with each caption (found in the order given, each after the one before) moved
// right by as much as its column grew, and all that follows it with it.
QString WidenedHeading(QString heading, std::span<const DesignedColumn> columns);
inline QString WidenedHeading(QString heading, std::initializer_list<DesignedColumn> columns) {
    return WidenedHeading(std::move(heading), std::span(columns.begin(), columns.size()));
}

// A run of `length` rule characters: the macron, the rule of the report headings.
QString MacronRule(int length);

}  // namespace core
