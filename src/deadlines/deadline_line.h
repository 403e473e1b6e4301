// The texts of a deadline in the lists and reports: the columns in characters for a
// fixed-pitch face, and the deadline list line that the browser VISSCA and the change list
// VARSCA show.
//
// The deadline list line (columns from 1):
//    1-16  document number, left-aligned (customers through DocumentNumberFormat)
//   18-27  document date "dd/mm/yyyy"
//   29-58  party name
//   59-80  amount "###,###,##0.00", right-aligned in ListAmountWidth() characters (22)
//   82-91  due date "dd/mm/yyyy"
// VISSCA's supplier lines go on with a blank and the kind (94 characters); VARSCA's lines
// with a blank, the payment date or ten blanks, 9 (customers) or 7 (suppliers) blanks and the
// eight-digit id (119 or 117 characters), which is always the last eight characters.
// A text longer than its column is cut; the amount column holds the widest amount a deadline
// takes, so that the columns stay aligned whatever the figures.
#pragma once

#include <QString>
#include <QStringView>

#include "core/dates.h"
#include "core/report_columns.h"
#include "deadlines/deadline_access.h"
#include "platform/amounts.h"

namespace deadlines {

// The width of the amount column of the deadline lists, on screen and printed: the widest
// amount of a deadline's domain (a total's, "-9.999.999.999.999,99") after a blank
// (core::AmountColumnWidth).
int ListAmountWidth();
// A list heading over those lines, on screen or printed: the blanks before its "Importo" grown
// with the column.
QString ListHeading(const char* heading);

// A date key yyyymmdd as "dd/mm/yyyy" ("//" for an empty key).
QString DateText(const QString& key);
// A payment date key as "dd/mm/yyyy", or ten blanks while the deadline is open.
QString PaymentDateColumn(const QString& key);

// A customer document number through the number format "######": a number written in
// digits loses its leading zeros ("00012" "12"), zero gives "", any other text stays.
QString DocumentNumberFormat(const QString& documentNumber);
QStringView DocumentNumberView(QStringView documentNumber);  // the same, as a part of it

// The columns of a deadline put at the end of a line being built (a QString or a
// core::LineText), so that a line is made as one text (a text column is
// core::AppendTextColumn): the amount "###,###,##0.00" right-aligned in `width` characters
// after at least one blank (core::AppendRightColumnApart: kept whole when longer, never
// touching what stands before it), DateText in ten characters, PaymentDateColumn. An amount is
// written to the cent as it is shown (the Currency form takes the amount so rounded, a stored
// double is taken as FromDoubleAsShown takes it).
template <class Line>
void AppendAmountColumn(Line& line, platform::Currency amount, int width) {
    platform::AmountBuffer buffer;
    core::AppendRightColumnApart(line, platform::AmountView(amount, true, buffer), width);
}
template <class Line>
void AppendAmountColumn(Line& line, double amount, int width) {
    AppendAmountColumn(line, platform::Currency::FromDoubleAsShown(amount), width);
}
template <class Line>
void AppendDateColumn(Line& line, QStringView key) {
    if (key.size() == 8)  // ten characters, the key's own lent without a copy
        core::AppendKeyDate(line, QString::fromRawData(key.data(), key.size()));
    else
        core::AppendTextColumn(line, DateText(key.toString()), 10);
}
template <class Line>
void AppendPaymentDateColumn(Line& line, QStringView key) {
    if (key.isEmpty())
        core::AppendBlanks(line, 10);
    else
        AppendDateColumn(line, key);
}

// Columns 1 to 91, DeadlineListLength() characters.
int DeadlineListLength();
QString DeadlineListLine(DeadlineSide side, const Deadline& deadline, const QString& partyName);
// VISSCA: suppliers add a blank and the kind.
QString BrowserLine(DeadlineSide side, const Deadline& deadline, const QString& partyName);
// VARSCA: the payment date and the id.
QString ChangeLine(DeadlineSide side, const Deadline& deadline, const QString& partyName);
// The id at the end of a change line.
inline QString IdOfChangeLine(const QString& line) { return line.right(8); }

}  // namespace deadlines
