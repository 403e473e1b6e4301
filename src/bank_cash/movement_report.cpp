#include "bank_cash/movement_report.h"

#include "core/value_domains.h"
#include "platform/amounts.h"
#include "platform/page_counter.h"
#include "platform/report_target.h"

namespace bank_cash {

namespace {

// The columns, from the widest figure each can print: a movement's debit or credit is a total
// of the value table (a payment's movement carries the sum of its deadlines), the running
// balance any figure the money type holds. Each has one blank before it; the description
// takes what the page rule leaves, and a longer one goes on under itself.
int AmountWidth() {
    return static_cast<int>(core::WidestShownValue(core::Domain::Total).size()) + 1;
}
int BalanceWidth() { return static_cast<int>(core::WidestMoneyText().size()) + 1; }
constexpr int kDateWidth = 11;       // "dd/mm/yyyy" and a blank
constexpr int kReferenceWidth = 32;  // two blanks and the account's description (30)

int DescriptionWidth(MovementPrintKind kind) {
    const int used = kDateWidth + 2 * AmountWidth() + BalanceWidth() +
                     (kind == MovementPrintKind::CashWithReferences ? kReferenceWidth : 0);
    return static_cast<int>(MovementPrintRule(kind).size()) - used;
}

QString Amount(double amount) {
    return platform::FormatAmountOrEmpty(platform::Currency::FromStored(amount))
        .rightJustified(AmountWidth());
}

QString Balance(MovementPrintKind kind, platform::Currency balance) {
    if (balance.IsZero())
        return kind == MovementPrintKind::CashWithReferences ? QString(BalanceWidth(), ' ')
                                                             : QString();
    return platform::FormatAmount(balance).rightJustified(BalanceWidth());
}

// The description in pieces of the column's width, each piece ending at a blank where one
// falls inside it.
QStringList DescriptionPieces(const QString& description, int width) {
    QStringList pieces;
    QString rest = description.trimmed();
    while (rest.size() > width) {
        int cut = static_cast<int>(rest.lastIndexOf(QLatin1Char(' '), width));
        if (cut <= 0) cut = width;
        pieces << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    pieces << rest;
    return pieces;
}

// A caption right-aligned over a column of `width`.
QString Over(const char* caption, int width) {
    return QString::fromLatin1(caption).rightJustified(width);
}

}  // namespace

QString MovementPrintRule(MovementPrintKind kind) {
    return QString(kind == MovementPrintKind::CashWithReferences ? 122 : 94, QChar(0x00AF));
}

QStringList MovementPrintHeading(const MovementPrint& print) {
    const QString title =
        print.kind == MovementPrintKind::Account
            ? QStringLiteral("Data: ") + print.today + QString(20, ' ') + print.accountText.left(30)
            : QString(46, ' ') + QStringLiteral("MOVIMENTI CASSA");
    QString columns = QStringLiteral("Data       ") +
                      QStringLiteral("Descrizione").leftJustified(DescriptionWidth(print.kind)) +
                      Over("Dare", AmountWidth()) + Over("Avere", AmountWidth()) +
                      Over("Saldo", BalanceWidth());
    if (print.kind == MovementPrintKind::CashWithReferences)
        columns += QStringLiteral("  Riferimento");
    const QString rule = MovementPrintRule(print.kind);
    return {rule, title, print.companyName, rule, columns};
}

QStringList MovementPrintLines(MovementPrintKind kind, const MovementRow& row) {
    const int width = DescriptionWidth(kind);
    const QStringList pieces = DescriptionPieces(row.description, width);
    QString line = row.Date() + QLatin1Char(' ') + pieces.front().leftJustified(width) +
                   Amount(row.debit) + Amount(row.credit) + Balance(kind, row.balance);
    if (kind == MovementPrintKind::CashWithReferences) line += QStringLiteral("  ") + row.reference;
    QStringList lines{line};
    for (qsizetype i = 1; i < pieces.size(); ++i) lines << QString(kDateWidth, ' ') + pieces[i];
    return lines;
}

void WriteMovementReport(platform::ReportTarget& control, const MovementPrint& print,
                         const std::vector<MovementRow>& rows) {
    const QStringList heading = MovementPrintHeading(print);
    platform::PrintControlPages pages(control, {.rule = MovementPrintRule(print.kind),
                                                .linesPerPage = print.linesPerPage,
                                                .heading = [&heading](platform::PageCounter& page) {
                                                    for (const QString& line : heading)
                                                        page.Line(line);
                                                }});
    for (const MovementRow& row : rows) {
        for (const QString& line : MovementPrintLines(print.kind, row)) {
            pages.Line(line);
            pages.EndPageIfFull();
        }
    }
}

}  // namespace bank_cash
