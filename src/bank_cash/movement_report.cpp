/*
 * Lays out the movement print as text lines of fixed columns and sends them page by page to a
 * report target. The rows are measured first, and the resulting widths are stored in the print
 * data, from which both heading and lines take them, so captions and figures stay aligned. Wide
 * figures take their space from the description, which then wraps onto further lines. The pager
 * gets the heading as a callback, and the body lines follow one at a time.
 */
#include "bank_cash/movement_report.h"

#include <algorithm>

#include "platform/amounts.h"
#include "platform/page_counter.h"
#include "platform/report_target.h"

namespace bank_cash {

namespace {

constexpr int kDateWidth = 11;         // "dd/mm/yyyy" and a blank
constexpr int kDescriptionWidth = 41;  // as the page has it where the figures fit their columns

QString Amount(double amount, int width) {
    return platform::FormatAmountOrEmpty(platform::Currency::FromStored(amount))
        .rightJustified(width);
}

// A zero balance is left blank. With references the blanks must fill the column, because the
// reference follows it; in the other prints nothing comes after the balance.
QString Balance(MovementPrintKind kind, platform::Currency balance, int width) {
    if (balance.IsZero())
        return kind == MovementPrintKind::CashWithReferences ? QString(width, ' ') : QString();
    return platform::FormatAmount(balance).rightJustified(width);
}

// The columns as the page has always had them: debit, credit and balance of 14 in the
// account's print; 12, 14 and 12 in the cash prints.
MovementColumns UsualColumns(MovementPrintKind kind) {
    return kind == MovementPrintKind::Account ? MovementColumns{14, 14, 14, kDescriptionWidth}
                                              : MovementColumns{12, 14, 12, kDescriptionWidth};
}

MovementColumns ColumnsOf(const MovementPrint& print) {
    // A description width of zero counts as columns not yet measured. Measured columns cannot be
    // mistaken for that, as MovementPrintColumns keeps the width at 1 or more.
    return print.columns.description > 0 ? print.columns : UsualColumns(print.kind);
}

// The description in pieces of the column's width, each piece ending at a blank where one
// falls inside it.
QStringList DescriptionPieces(const QString& description, int width) {
    QStringList pieces;
    QString rest = description.trimmed();
    while (rest.size() > width) {
        // The search starts at index width, one past the last column, so a word that exactly fills
        // the column stays whole. With width 5, "alpha beta" gives "alpha" and "beta".
        int cut = static_cast<int>(rest.lastIndexOf(QLatin1Char(' '), width));
        // Without a blank the text is cut at the full width: "abcdefgh" at width 5 gives "abcde"
        // and "fgh". The width must be at least 1, or the loop would never shorten the rest.
        if (cut <= 0) cut = width;
        pieces << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    // The remainder is added even when empty, so there is at least one piece and the caller can
    // take the front one.
    pieces << rest;
    return pieces;
}

// A caption right-aligned over a column of `width`.
QString Over(const char* caption, int width) {
    return QString::fromLatin1(caption).rightJustified(width);
}

}  // namespace

MovementColumns MovementPrintColumns(MovementPrintKind kind, const std::vector<MovementRow>& rows) {
    MovementColumns columns = UsualColumns(kind);
    const MovementColumns usual = columns;
    // A figure wider than its column widens it, with a blank before it.
    const auto widen = [](int& width, const QString& figure) {
        // The extra 1 is the separating blank. A figure of 13 characters fits a column of 14; one
        // of 14 characters widens it to 15 and brings the description from 41 down to 40.
        width = std::max(width, static_cast<int>(figure.size()) + 1);
    };
    for (const MovementRow& row : rows) {
        widen(columns.debit, platform::FormatAmountOrEmpty(platform::Currency::FromStored(row.debit)));
        widen(columns.credit,
              platform::FormatAmountOrEmpty(platform::Currency::FromStored(row.credit)));
        widen(columns.balance, platform::FormatAmountOrEmpty(row.balance));
    }
    // The description gives up what the figures took, so that the line stays within the rule;
    // a longer one goes on under itself.
    columns.description -= (columns.debit - usual.debit) + (columns.credit - usual.credit) +
                           (columns.balance - usual.balance);
    // The floor of 1 keeps DescriptionPieces advancing. When it applies, the figures have taken
    // more than the description could give, and the line grows instead.
    columns.description = std::max(columns.description, 1);
    return columns;
}

QString MovementPrintRule(MovementPrintKind kind) {
    // The account columns add up to 11 + 41 + 14 + 14 + 14 = 94. With references it is 11 + 41 +
    // 12 + 14 + 12 = 90, then two blanks and 30 characters for the reference, 122 in all.
    return QString(kind == MovementPrintKind::CashWithReferences ? 122 : 94, QChar(0x00AF));
}

QStringList MovementPrintHeading(const MovementPrint& print) {
    const QString title =
        print.kind == MovementPrintKind::Account
            ? QStringLiteral("Data: ") + print.today + QString(20, ' ') + print.accountText.left(30)
            : QString(46, ' ') + QStringLiteral("MOVIMENTI CASSA");
    const MovementColumns widths = ColumnsOf(print);
    QString columns = QStringLiteral("Data       ") +
                      QStringLiteral("Descrizione").leftJustified(widths.description) +
                      Over("Dare", widths.debit) + Over("Avere", widths.credit) +
                      Over("Saldo", widths.balance);
    if (print.kind == MovementPrintKind::CashWithReferences)
        columns += QStringLiteral("  Riferimento");
    const QString rule = MovementPrintRule(print.kind);
    return {rule, title, print.companyName, rule, columns};
}

QStringList MovementPrintLines(const MovementPrint& print, const MovementRow& row) {
    const MovementColumns widths = ColumnsOf(print);
    const QStringList pieces = DescriptionPieces(row.description, widths.description);
    QString line = row.Date() + QLatin1Char(' ') +
                   pieces.front().leftJustified(widths.description) +
                   Amount(row.debit, widths.debit) + Amount(row.credit, widths.credit) +
                   Balance(print.kind, row.balance, widths.balance);
    if (print.kind == MovementPrintKind::CashWithReferences)
        line += QStringLiteral("  ") + row.reference;
    QStringList lines{line};
    // Further pieces are indented by the date's width so that they stand under the description;
    // the figures stay on the first line.
    for (qsizetype i = 1; i < pieces.size(); ++i) lines << QString(kDateWidth, ' ') + pieces[i];
    return lines;
}

void WriteMovementReport(platform::ReportTarget& control, MovementPrint print,
                         const std::vector<MovementRow>& rows) {
    // The print data was taken by value, so the widths are set on this copy. This must come before
    // the heading is built, or its captions would use the usual widths.
    print.columns = MovementPrintColumns(print.kind, rows);
    const QStringList heading = MovementPrintHeading(print);
    // The callback holds the heading by reference, so the heading has to be declared before the
    // pages and outlive them.
    platform::PrintControlPages pages(control, {.rule = MovementPrintRule(print.kind),
                                                .linesPerPage = print.linesPerPage,
                                                .heading = [&heading](platform::PageCounter& page) {
                                                    for (const QString& line : heading)
                                                        page.Line(line);
                                                }});
    for (const MovementRow& row : rows) {
        for (const QString& line : MovementPrintLines(print, row)) {
            pages.Line(line);
            // The page is checked after each line rather than after each movement, so the lines of
            // a wrapped description can be divided between two pages.
            pages.EndPageIfFull();
        }
    }
}

}  // namespace bank_cash
