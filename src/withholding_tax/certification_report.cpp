#include "withholding_tax/certification_report.h"

#include "platform/print_control.h"
#include "withholding_tax/report_text.h"

namespace withholding {

namespace {

void EmptyLines(platform::PrintControl& control, int count) {
    for (int n = 0; n < count; ++n) control.AddText(QString());
}

QString Blanks(int count) { return QString(count, QLatin1Char(' ')); }

}  // namespace

QString CertificationRowLine(const CertificationRow& row) {
    return TextColumn(row.date, 10) + Blanks(1) + TextColumn(row.reason, 30) + Blanks(1) +
           AmountColumn(row.taxable, 12) + Blanks(2) + RateColumn(row.rate, 5) +
           AmountColumn(row.withheld, 11) + Blanks(1) + AmountColumn(row.notSubject, 12) +
           Blanks(1) + AmountColumn(row.paid, 12);
}

void WriteCertification(platform::PrintControl& control, const CertificationInput& input) {
    EmptyLines(control, 2);
    for (const QString& line : input.company)
        control.AddText(input.withCompanyHeading ? line : QString());
    EmptyLines(control, 5);
    control.SetFontBold(true);
    control.AddText(Blanks(20) +
                    QStringLiteral("CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO"));
    control.SetFontBold(false);
    EmptyLines(control, 3);
    const core::ChartEntryRecord& s = input.supplier;
    control.AddText(QStringLiteral("Cognome e nome:          ") +
                    (input.supplierFound ? s.description : input.supplierId));
    control.AddText(QStringLiteral("Luogo e data di nascita: ") + s.birthTown + Blanks(1) +
                    BirthDate(s.birthDate));
    control.AddText(QStringLiteral("Codice fiscale:          ") + s.taxCode);
    control.AddText(QStringLiteral("Comune di residenza:     ") + s.town + Blanks(2) + s.province);
    control.AddText(QStringLiteral("Indirizzo:               ") + s.address);
    EmptyLines(control, 3);
    control.SetFontBold(true);
    control.AddText(QStringLiteral(
        "                                             Soggetto          Ritenuta  Non soggetto    Importo"));
    control.AddText(QStringLiteral(
        "Data       Causale                          a ritenuta  Aliq. effettuata  a ritenuta   corrisposto"));
    control.SetFontBold(false);
    platform::Currency taxable, withheld, notSubject, paid;
    for (const CertificationRow& row : input.rows) {
        control.AddText(CertificationRowLine(row));
        taxable += Shown(row.taxable);
        withheld += Shown(row.withheld);
        notSubject += Shown(row.notSubject);
        paid += Shown(row.paid);
    }
    control.AddText(QString(98, QLatin1Char('-')));
    control.AddText(QStringLiteral("Totali") + Blanks(36) + AmountColumn(taxable, 12) + Blanks(6) +
                    AmountColumn(withheld, 12) + Blanks(1) + AmountColumn(notSubject, 12) +
                    Blanks(1) + AmountColumn(paid, 12));
    EmptyLines(control, 4);
    for (const QString& note : input.notes) control.AddText(note);
}

}  // namespace withholding
