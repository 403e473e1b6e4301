// The fixed-pitch columns every report line is built from. A line is blanks and values put
// into their columns: a text (a name, a description) is left-aligned and cut to its column, so
// that the next column keeps its place; a number or an amount is never cut: one wider than its
// column prints whole and pushes the rest of the line to the right.
//
//   const QString line = TextColumn(party.name, 30) + AmountColumn(total, 14) +
//                        RightColumn(PlainAmount(rate), 6);
//
// A line of many columns is built faster in one text, each column appended to it:
//
//   QString line;
//   AppendTextColumn(line, party.name, 30);
//   AppendRightColumn(line, PlainAmount(rate), 6);
//
// Amounts are written as FormatAmount (grouped, "1.234,56") or FormatPlainAmount (plain,
// "1234,56") writes them, to the cent as Currency::RoundToShownCent takes it: a total of a
// column adds the rounded rows, so that it equals the sum of the figures printed above it.
#pragma once

#include <QString>
#include <QStringView>

#include "platform/currency.h"

namespace core {

// `count` blanks (none for 0 or less) appended to the line.
inline void AppendBlanks(QString& line, qsizetype count) {
    if (count > 0) line.resize(line.size() + count, QLatin1Char(' '));
}
// The columns below, appended to a line.
inline void AppendTextColumn(QString& line, QStringView text, int width) {
    line.append(text.left(width));
    AppendBlanks(line, width - text.size());
}
// (a number's text, never cut)
inline void AppendLeftColumn(QString& line, QStringView text, int width) {
    line.append(text);
    AppendBlanks(line, width - text.size());
}
inline void AppendRightColumn(QString& line, QStringView text, int width) {
    AppendBlanks(line, width - text.size());
    line.append(text);
}
inline void AppendRightColumnApart(QString& line, QStringView text, int width) {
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
inline QString TextColumn(const QString& text, int width) { return detail::Column<&AppendTextColumn>(text, width); }
// A number's text left-aligned in `width` characters, never cut.
inline QString LeftColumn(const QString& text, int width) { return detail::Column<&AppendLeftColumn>(text, width); }
// A number's text right-aligned in `width` characters, never cut.
inline QString RightColumn(const QString& text, int width) { return detail::Column<&AppendRightColumn>(text, width); }
// RightColumn for columns of amounts that stand side by side (the VAT registers): a text of
// `width` characters or more prints after a blank, so that it never touches what stands
// before it, and pushes the rest of the line right ("1219999,99" in 10 gives " 1219999,99").
inline QString RightColumnApart(const QString& text, int width) {
    return detail::Column<&AppendRightColumnApart>(text, width);
}

// "######0.00": decimal comma, no thousands points; "" for 0 in the OrEmpty form.
QString PlainAmount(platform::Currency amount);
QString PlainAmountOrEmpty(platform::Currency amount);
// "###,###,##0.00": thousands points and decimal comma; "" for 0 in the OrEmpty form.
QString GroupedAmount(platform::Currency amount);
QString GroupedAmountOrEmpty(platform::Currency amount);
// GroupedAmount right-aligned in `width` characters, never cut.
QString AmountColumn(platform::Currency amount, int width);

// A run of `length` rule characters: the macron, the rule of the report headings.
QString MacronRule(int length);

}  // namespace core
