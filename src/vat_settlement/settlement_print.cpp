/*
 * Turns a finished computation into the text lines of the printed settlement. SettlementLines
 * drives one SettlementDocument, whose section methods append to the shared lines_, so the order
 * of the calls is the order on paper; Take() comes last because it moves the lines out. Nothing is
 * summed here: the totals are taken from the result as they stand. Amounts go in fixed columns,
 * and a balance loses its sign to a label that says credit or debit. The year, the month names and
 * the company are read from the session, not from the inputs.
 */
#include "vat_settlement/settlement_print.h"

#include "core/dates.h"
#include "core/records/company_record.h"
#include "core/report_columns.h"
#include "core/session.h"
#include "core/store/session_records.h"

namespace vat_settlement {

using platform::Currency;
using namespace vat_codes;
using core::AmountColumnApart;
using core::AmountColumnApartOrEmpty;
using core::MacronRule;
using core::TextColumn;

namespace {

// The headings end where the figures under them end: a total line is 17 blanks and two columns of
// 14, so "Imponibile" ends at 17 + 14 = 31 and "Imposta" at 45. A width changed in Amounts() needs
// the caption changed with it.
const QString kRateCaption = QStringLiteral("Aliquota             Imponibile       Imposta");
// The label column is 15 here, so the heading ends at 15 + 14 = 29.
const QString kExemptCaption = QStringLiteral("Articolo           Imponibile  ");
const QString kVentilationCaption = QStringLiteral("Aliquota                Imposta");

// For balances whose label already tells the direction: -250.00 is printed as 250.00.
platform::Currency Abs(platform::Currency value) {
    return value < platform::Currency() ? -value : value;
}

// Keeps the inputs by reference, so it must not outlive them; SettlementLines uses it as a local.
class SettlementDocument {
public:
    SettlementDocument(const SettlementInputs& inputs, SettlementMode mode)
        : inputs_(inputs),
          annual_(mode == SettlementMode::Annual),
          rule_(MacronRule(inputs.codeDescriptions ? 65 : 50)) {}

    void Heading() {
        const QString headingRule = MacronRule(kHeadingWidth);
        QString title;
        // Tested before the period, which the annual inputs leave at its default: LIQIVA1 sets no
        // month or quarter.
        if (annual_) {
            title = QString(35, ' ') + QStringLiteral("LIQUIDAZIONE IVA Anno: ") + core::gYear;
        } else if (inputs_.period.quarterly) {
            title = QString(28, ' ') +
                    QStringLiteral("LIQUIDAZIONE IVA  %1° Trimestre").arg(inputs_.period.quarter) +
                    QStringLiteral("  Anno: ") + core::gYear;
        } else {
            title = QString(28, ' ') + QStringLiteral("LIQUIDAZIONE IVA  Mese: ") +
                    core::gMonthNames[inputs_.period.month] + QStringLiteral("  Anno: ") +
                    core::gYear;
        }
        lines_ << headingRule << title;
        if (inputs_.companyHeading) {
            const core::CompanyRecord& company = core::store::CompanyInUse();
            lines_ << company.companyName << company.address << company.town
                   << QStringLiteral("P.IVA ") + company.vatNumber;
        } else {
            // Four empty lines take the place of name, address, town and VAT number, so the
            // sections start at the same line with or without the company.
            lines_ << QString() << QString() << QString() << QString();
        }
        lines_ << headingRule << QStringLiteral(" ");
    }

    void Purchases(const SettlementResult& result) {
        lines_ << QStringLiteral("                   IVA ACQUISTI") << rule_;
        RateList(QStringLiteral("IVA NORMALE"), result.purchaseNormal);
        PartBreak();
        RateList(QStringLiteral("IVA INDETRAIBILE"), result.purchaseNonDeductible);
        PartBreak();
        ExemptList(result.purchaseExempt);
        lines_ << QStringLiteral(" ") << QStringLiteral(" ");
    }

    void Sales(const SettlementResult& result) {
        lines_ << QStringLiteral("                   IVA VENDITE ") << rule_;
        RateList(QStringLiteral("IVA NORMALE"), result.salesNormal);
        PartBreak();
        ExemptList(result.salesExempt);
        lines_ << QStringLiteral(" ") << QStringLiteral(" ");
    }

    void Receipts(const RateSection& section) {
        lines_ << QStringLiteral("                  CORRISPETTIVI") << rule_ << kRateCaption;
        for (const VatCodeTotalsRow& row : section.rows) {
            lines_ << SummaryLabel(row) + Amounts(row.taxableTotal, row.vatTotal);
        }
        lines_ << rule_ << Blanks(17) + Amounts(section.taxableTotal, section.vatTotal) << rule_
               << QStringLiteral("  ");
    }

    void Ventilation(const SettlementResult& result) {
        lines_ << QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI") << rule_
               << kVentilationCaption;
        for (const VentilationRow& row : result.ventilationRows) {
            // A code at rate 0 takes its share of the receipts but yields no VAT, so its row is
            // not printed. The total below is the computation's own, not a sum of the rows shown.
            if (row.ventilatedVat <= platform::Currency()) continue;
            lines_ << RateLabel(row.rate) + AmountColumnApartOrEmpty(row.ventilatedVat, 14);
        }
        const QString total = annual_ ? AmountColumnApart(result.ventilatedVatTotal, 14)
                                      : AmountColumnApartOrEmpty(result.ventilatedVatTotal, 14);
        lines_ << rule_ << Blanks(17) + total << QStringLiteral(" ")
               << QStringLiteral(" ");
    }

    void Summary(const SettlementResult& result) {
        // A balance of 0 counts as a credit, here and for the period balance below. With 100.00
        // brought forward, purchases 500.00, sales 800.00 and receipts 50.00, the period balance
        // is -250.00 and prints as "Iva a debito:" 250.00.
        const bool previousCredit = result.previousBalance >= platform::Currency();
        SummaryLine(previousCredit ? QStringLiteral("Credito precedente:")
                                   : QStringLiteral("Debito precedente :"),
                    Abs(result.previousBalance));
        SummaryLine(QStringLiteral("Iva acquisti:      "), result.purchaseVatTotal);
        SummaryLine(QStringLiteral("Iva vendite:       "), result.salesVatTotal);
        SummaryLine(QStringLiteral("Iva corrispettivi: "), result.receiptsVatTotal);
        lines_ << rule_;
        SummaryLine(result.periodBalance >= platform::Currency()
                        ? QStringLiteral("Iva a credito:     ")
                        : QStringLiteral("Iva a debito:      "),
                    Abs(result.periodBalance));
        // Without interest the balance line above is the last figure of the summary, and the total
        // debit is not printed.
        if (result.interestApplies) {
            SummaryLine(QStringLiteral("Interessi:         "), result.interestAmount);
            lines_ << rule_;
            SummaryLine(QStringLiteral("Totale a debito:   "), result.totalDebit);
        }
    }

    // Under the summary, the lines the totals left out (a code not in the table), if any.
    void LeftOut(const SettlementResult& result) {
        lines_ << LeftOutPrintLines(result.leftOut, kHeadingWidth);
    }

    void Closing() {
        lines_ << rule_ << QStringLiteral(" ");
        // A periodic settlement gets both note lines even when the notes are empty; the annual
        // window has no fields for them.
        if (!annual_) lines_ << inputs_.note1 << inputs_.note2;
    }

    // Moves the lines out of the document, so it is called once, after the last section.
    QStringList Take() { return std::move(lines_); }

private:
    // Width of the heading's rules and of the left-out lines; the sections use rule_, which is
    // narrower.
    static constexpr int kHeadingWidth = 95;

    static QString Blanks(int count) { return QString(count, QLatin1Char(' ')); }
    // Each figure keeps a blank before it, however wide: a wide one moves the rest right.
    static QString Amounts(platform::Currency taxable, platform::Currency vat) {
        return AmountColumnApartOrEmpty(taxable, 14) + AmountColumnApartOrEmpty(vat, 14);
    }

    // Between the parts of a section the annual summary leaves a line of two blanks.
    void PartBreak() {
        if (annual_) lines_ << QStringLiteral("  ");
    }

    void RateList(const QString& title, const RateSection& section) {
        lines_ << title << kRateCaption;
        for (const VatCodeTotalsRow& row : section.rows) {
            QString line = RateLabel(row.rate) + Amounts(row.taxableTotal, row.vatTotal);
            // Placed after the columns, so a description of any length shifts no figure; rule_ is
            // 65 wide instead of 50 in this case.
            if (inputs_.codeDescriptions) line += QStringLiteral("  ") + row.description;
            lines_ << line;
        }
        lines_ << rule_ << Blanks(17) + Amounts(section.taxableTotal, section.vatTotal) << rule_;
    }

    void ExemptList(const RateSection& section) {
        lines_ << QStringLiteral("ESENTE - NON SOGGETTO") << kExemptCaption;
        for (const VatCodeTotalsRow& row : section.rows) {
            lines_ << TextColumn(row.description, 15) +
                          AmountColumnApartOrEmpty(row.taxableTotal, 14);
        }
        lines_ << rule_ << Blanks(15) + AmountColumnApartOrEmpty(section.taxableTotal, 14)
               << rule_;
    }

    // The labels are padded by hand to 19 characters, which is what keeps the amounts in one
    // column; a new label needs the same length.
    void SummaryLine(const QString& label, platform::Currency amount) {
        lines_ << label + AmountColumnApart(amount, 15);
    }

    const SettlementInputs& inputs_;
    const bool annual_;
    const QString rule_;
    QStringList lines_;
};

}  // namespace

QStringList SettlementLines(const SettlementInputs& inputs, const SettlementResult& result,
                            SettlementMode mode) {
    SettlementDocument document(inputs, mode);
    document.Heading();
    document.Purchases(result);
    document.Sales(result);
    // Chosen by the inputs, not by the result: a ventilation that could not be made still prints
    // its caption and total, with no rows between.
    if (inputs.ventilation) {
        document.Ventilation(result);
    } else {
        document.Receipts(result.receipts);
    }
    document.Summary(result);
    document.LeftOut(result);
    document.Closing();
    return document.Take();
}

}  // namespace vat_settlement
