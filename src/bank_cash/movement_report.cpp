#include "bank_cash/movement_report.h"

#include "platform/amounts.h"
#include "platform/page_counter.h"
#include "platform/report_target.h"

namespace bank_cash {

namespace {

QString Amount(MovementPrintKind kind, double amount) {
    if (amount == 0) return QString(14, ' ');
    return platform::FormatAmount(amount).rightJustified(kind == MovementPrintKind::Account ? 14
                                                                                            : 12);
}

QString Balance(MovementPrintKind kind, platform::Currency balance) {
    if (balance.IsZero())
        return kind == MovementPrintKind::CashWithReferences ? QString(12, ' ') : QString();
    return platform::FormatAmount(balance)
        .rightJustified(kind == MovementPrintKind::Account ? 14 : 12);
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
    QString columns;
    switch (print.kind) {
        case MovementPrintKind::Account:
            columns = QStringLiteral(
                "Data       Descrizione                                        "
                "Dare         Avere         Saldo");
            break;
        case MovementPrintKind::Cash:
            columns = QStringLiteral(
                "Data       Descrizione                                      "
                "Dare         Avere       Saldo");
            break;
        case MovementPrintKind::CashWithReferences:
            columns = QStringLiteral(
                "Data       Descrizione                                      "
                "Dare         Avere       Saldo  Riferimento");
            break;
    }
    const QString rule = MovementPrintRule(print.kind);
    return {rule, title, print.companyName, rule, columns};
}

QString MovementPrintLine(MovementPrintKind kind, const MovementRow& row) {
    QString line = row.Date() + QLatin1Char(' ') + row.description.leftJustified(41) +
                   Amount(kind, row.debit) + Amount(kind, row.credit) + Balance(kind, row.balance);
    if (kind == MovementPrintKind::CashWithReferences) line += QStringLiteral("  ") + row.reference;
    return line;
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
        pages.Line(MovementPrintLine(print.kind, row));
        pages.EndPageIfFull();
    }
}

}  // namespace bank_cash
