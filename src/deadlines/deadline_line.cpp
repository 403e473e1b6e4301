/*
 * Builds the fixed-width text of a deadline for the lists, column after column into a single
 * string. DeadlineListLine makes the common part, and BrowserLine and ChangeLine only append to
 * it, so a change to its columns moves both. The amount column's width comes from one function,
 * which the heading and the length sum also use.
 */
#include "deadlines/deadline_line.h"

#include "core/dates.h"
#include "core/report_columns.h"
#include "platform/amounts.h"

namespace deadlines {

namespace {
constexpr int kDesignAmountWidth = 14;  // the column's width in the window's design
}  // namespace

// Worked out on the first call and kept for the rest of the run.
int ListAmountWidth() {
    // (a blank before the widest figure: the party's name before it may fill its column)
    static const int width = core::AmountColumnWidth(core::Domain::Total);
    return width;
}

QString ListHeading(const char* heading) {
    return core::WidenedHeading(QString::fromLatin1(heading),
                                {{u"Importo", kDesignAmountWidth, core::Domain::Total}});
}

QString DateText(const QString& key) { return core::KeyToDate(key); }

QString PaymentDateColumn(const QString& key) {
    QString column;
    AppendPaymentDateColumn(column, key);
    return column;
}

// The result borrows the argument's characters, so it must not outlive them. One non-digit, as in
// "0012/A", returns the text whole, zeros included.
QStringView DocumentNumberView(QStringView documentNumber) {
    for (const QChar c : documentNumber)
        if (c < '0' || c > '9') return documentNumber;
    qsizetype zeros = 0;
    while (zeros < documentNumber.size() && documentNumber.at(zeros) == QLatin1Char('0')) ++zeros;
    return documentNumber.mid(zeros);
}

QString DocumentNumberFormat(const QString& documentNumber) {
    return DocumentNumberView(documentNumber).toString();
}

// The terms follow the appends of DeadlineListLine in order and must change with them: 58
// characters stand before the amount.
int DeadlineListLength() { return 16 + 1 + 10 + 1 + 30 + ListAmountWidth() + 1 + 10; }

QString DeadlineListLine(DeadlineSide side, const Deadline& deadline, const QString& partyName) {
    const QString number = side == DeadlineSide::Customers
                               ? DocumentNumberFormat(deadline.documentNumber)
                               : deadline.documentNumber;
    QString line;
    core::AppendTextColumn(line, number, 16);
    line.append(QLatin1Char(' '));
    AppendDateColumn(line, deadline.documentDate);
    line.append(QLatin1Char(' '));
    core::AppendTextColumn(line, partyName, 30);
    // No blank is appended before this column, since its width already includes one.
    AppendAmountColumn(line, platform::Currency::FromStored(deadline.amount), ListAmountWidth());
    line.append(QLatin1Char(' '));
    AppendDateColumn(line, deadline.dueDate);
    return line;
}

QString BrowserLine(DeadlineSide side, const Deadline& deadline, const QString& partyName) {
    const QString line = DeadlineListLine(side, deadline, partyName);
    return side == DeadlineSide::Customers ? line : line + QLatin1Char(' ') + deadline.kind;
}

QString ChangeLine(DeadlineSide side, const Deadline& deadline, const QString& partyName) {
    const int gap = side == DeadlineSide::Customers ? 9 : 7;
    // The id must stay last, because IdOfChangeLine takes the final eight characters.
    return DeadlineListLine(side, deadline, partyName) + QLatin1Char(' ') +
           PaymentDateColumn(deadline.paymentDate) + QString(gap, ' ') + deadline.id;
}

}  // namespace deadlines
