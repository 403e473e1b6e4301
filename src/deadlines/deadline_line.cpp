#include "deadlines/deadline_line.h"

#include "core/dates.h"
#include "platform/amounts.h"

namespace deadlines {

QString LeftColumn(const QString& text, int width) { return text.leftJustified(width, ' ', true); }

QString AmountColumn(double amount, int width) { return platform::FormatAmount(amount).rightJustified(width); }

QString DateText(const QString& key) { return core::KeyToDate(key); }

QString PaymentDateColumn(const QString& key) {
    return key.isEmpty() ? QString(10, ' ') : LeftColumn(DateText(key), 10);
}

QString DocumentNumberFormat(const QString& documentNumber) {
    if (documentNumber.isEmpty()) return documentNumber;
    for (const QChar c : documentNumber)
        if (c < '0' || c > '9') return documentNumber;
    QString digits = documentNumber;
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    return digits;
}

QString DeadlineListLine(DeadlineSide side, const Deadline& deadline, const QString& partyName) {
    const QString number = side == DeadlineSide::Customers
                               ? DocumentNumberFormat(deadline.documentNumber)
                               : deadline.documentNumber;
    return LeftColumn(number, 16) + QLatin1Char(' ') + LeftColumn(DateText(deadline.documentDate), 10) +
           QLatin1Char(' ') + LeftColumn(partyName, 30) + AmountColumn(deadline.amount, 14) +
           QLatin1Char(' ') + LeftColumn(DateText(deadline.dueDate), 10);
}

QString BrowserLine(DeadlineSide side, const Deadline& deadline, const QString& partyName) {
    const QString line = DeadlineListLine(side, deadline, partyName);
    return side == DeadlineSide::Customers ? line : line + QLatin1Char(' ') + deadline.kind;
}

QString ChangeLine(DeadlineSide side, const Deadline& deadline, const QString& partyName) {
    const int gap = side == DeadlineSide::Customers ? 9 : 7;
    return DeadlineListLine(side, deadline, partyName) + QLatin1Char(' ') +
           PaymentDateColumn(deadline.paymentDate) + QString(gap, ' ') + deadline.id;
}

}  // namespace deadlines
