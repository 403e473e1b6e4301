/*
 * Writes the yearly withholding certification line by line into a report that the caller has
 * started. WriteCertification goes from heading to notes in a fixed order, sending each line
 * through AddLine, which checks for room on the page first. Table rows are formatted by
 * CertificationRowLine, whose column widths the captions and the totals line have to match.
 */
#include "withholding_tax/certification_report.h"

#include "core/report_columns.h"
#include "platform/report_target.h"
#include "withholding_tax/report_text.h"

namespace withholding_tax {

using core::AmountColumn;
using core::TextColumn;

namespace {

// One line of the certification: a line that would not fit the sheet at the font's own
// pitch starts the next page.
void AddLine(platform::ReportTarget& control, const QString& text) {
    if (!control.LineFits()) control.NewPage();
    control.AddText(text);
}

void EmptyLines(platform::ReportTarget& control, int count) {
    for (int n = 0; n < count; ++n) AddLine(control, QString());
}

QString Blanks(int count) { return QString(count, QLatin1Char(' ')); }

}  // namespace

// The widths add up to 98, the length of the dashed rule: 42 up to the taxable amount, which ends
// at 54, then the withheld tax ending at 72, the amount not subject at 85 and the amount paid at
// 98.
QString CertificationRowLine(const CertificationRow& row) {
    return TextColumn(row.date, 10) + Blanks(1) + TextColumn(row.reason, 30) + Blanks(1) +
           AmountColumn(row.taxable, 12) + Blanks(2) +
           core::RightColumn(core::PlainAmount(row.rate), 5) +
           core::AmountColumnApart(row.withheld, 11) +
           Blanks(1) + AmountColumn(row.notSubject, 12) + Blanks(1) + AmountColumn(row.paid, 12);
}

void WriteCertification(platform::ReportTarget& control, const CertificationInput& input) {
    EmptyLines(control, 2);
    // An unwanted heading still takes its four lines, so the title has the same 11 lines above it
    // either way.
    for (const QString& line : input.company)
        AddLine(control, input.withCompanyHeading ? line : QString());
    EmptyLines(control, 5);
    control.SetFontBold(true);
    AddLine(control,
            Blanks(20) +
                QStringLiteral("CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO"));
    control.SetFontBold(false);
    EmptyLines(control, 3);
    const core::ChartEntryRecord& s = input.supplier;
    // Only the name falls back to the code; the lines below print what the supplier record holds,
    // found or not.
    AddLine(control, QStringLiteral("Cognome e nome:          ") +
                         (input.supplierFound ? s.description : input.supplierId));
    AddLine(control, QStringLiteral("Luogo e data di nascita: ") + s.birthTown + Blanks(1) +
                         BirthDate(s.birthDate));
    AddLine(control, QStringLiteral("Codice fiscale:          ") + s.taxCode);
    AddLine(control, QStringLiteral("Comune di residenza:     ") + s.town + Blanks(2) + s.province);
    AddLine(control, QStringLiteral("Indirizzo:               ") + s.address);
    EmptyLines(control, 3);
    control.SetFontBold(true);
    // The captions are spaced by hand to the widths in CertificationRowLine; change both together.
    AddLine(control, QStringLiteral("                                             Soggetto         "
                                    " Ritenuta  Non soggetto    Importo"));
    AddLine(control, QStringLiteral("Data       Causale                          a ritenuta  Aliq. "
                                    "effettuata  a ritenuta   corrisposto"));
    control.SetFontBold(false);
    platform::Currency taxable, withheld, notSubject, paid;
    for (const CertificationRow& row : input.rows) {
        AddLine(control, CertificationRowLine(row));
        // Each amount is rounded as it is shown before it is added, so the totals agree with the
        // printed rows: two rows of 10,004 print as 10,00 and add up to 20,00, not 20,008.
        taxable += row.taxable.RoundToShownCent();
        withheld += row.withheld.RoundToShownCent();
        notSubject += row.notSubject.RoundToShownCent();
        paid += row.paid.RoundToShownCent();
    }
    AddLine(control, QString(98, QLatin1Char('-')));
    // The 6 blanks cover the rate column, which has no total, and bring the withheld total to end
    // at 72 as in the rows. With no rows this line is still written.
    AddLine(control, QStringLiteral("Totali") + Blanks(36) + AmountColumn(taxable, 12) + Blanks(6) +
                         AmountColumn(withheld, 12) + Blanks(1) + AmountColumn(notSubject, 12) +
                         Blanks(1) + AmountColumn(paid, 12));
    EmptyLines(control, 4);
    for (const QString& note : input.notes) AddLine(control, note);
}

}  // namespace withholding_tax
