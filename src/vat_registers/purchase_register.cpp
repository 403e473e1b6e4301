/*
 * Builds the purchase register's pages for one month. The VAT code table is read into `totals`,
 * the month's lines are then visited one by one, and NumberedEntries turns them into printed
 * entries. LineAmounts sums a line's amounts under its VAT code while it is printed, and
 * ReadMonthLines moves those sums into `totals` at its end, so the summary blocks have to come
 * after it. The pages reach the model through Finish, which therefore comes after the last printed
 * line.
 */
#include "vat_registers/purchase_register.h"

#include "core/dates.h"
#include "core/report_columns.h"
#include "core/session.h"
#include "core/utf8_columns.h"
#include "platform/amounts.h"
#include "vat_codes/vat_code_totals.h"
#include "vat_registers/register_entries.h"
#include "vat_registers/register_pages.h"

namespace vat_registers {

namespace store = core::store;
using namespace vat_codes;
using core::AppendBlanks;
using core::AppendRightColumn;
using core::AppendTextColumn;
using core::GroupedAmount;
using core::GroupedAmountOrEmpty;
using core::MacronRule;
using core::RightColumnApart;
using core::TextColumn;

namespace {

constexpr int kCodeTablePosition = 807;  // 807 to 831, one per row
constexpr int kPartyReadPosition = 832;  // a party's chart entry
constexpr int kLineReadPosition = 836;

// A purchase row adds up to this length: 36 for the head, then 10 + 2 + 4 + 10 + 10 + 1 + 15 + 10
// for the amount columns, 98 in all. A change to a column width has to be carried here, to the
// headings and to CloseList's blanks.
constexpr int kRuleLength = 98;
constexpr int kSummaryRuleLength = 50;

const QString kFirstHeading = QStringLiteral(
    "N.    Data Reg.   N.Prot. Data doc.   N.doc.                                              "
    "Importi ");
const QString kSecondHeading = QStringLiteral(
    "Ragione sociale/Descrizione         Imponibile Aliq.  Imposta     Totale Note           "
    "fuori iva");
const QString kRateHeading = QStringLiteral("Aliquota             Imponibile       Imposta");
const QString kTwoBlanks = QStringLiteral("  ");

// One block of the summary page: its rows, then the rule, the block's total and the rule.
// With zerosShown a total of 0 prints as the formatted zero, otherwise as blanks.
void RateBlock(RegisterPages& pages, const VatCodeTotals& totals, VatCodeClass wanted,
               const QString& title, bool zerosShown) {
    const auto amount = [zerosShown](platform::Currency value) {
        return RightColumnApart(zerosShown ? GroupedAmount(value) : GroupedAmountOrEmpty(value), 14);
    };
    pages.Uncounted(title);
    pages.Uncounted(kRateHeading);
    platform::Currency blockTaxable;
    platform::Currency blockVat;
    for (const VatCodeTotalsRow& code : totals.rows()) {
        // The block totals grow after this test, so they are the sum of the rows printed above
        // them and of nothing else.
        if (!code.HasTotals() || code.Class() != wanted) continue;
        pages.Uncounted(RateLabel(code.rate) + amount(code.taxableTotal) + amount(code.vatTotal));
        blockTaxable += code.taxableTotal;
        blockVat += code.vatTotal;
    }
    pages.Uncounted(MacronRule(kSummaryRuleLength));
    // 17 blanks stand where the rows have their rate label, which puts the totals in columns 18 to
    // 31 and 32 to 45.
    pages.Uncounted(QString(17, ' ') + amount(blockTaxable) + amount(blockVat));
    pages.Uncounted(MacronRule(kSummaryRuleLength));
}

void ExemptBlock(RegisterPages& pages, const VatCodeTotals& totals) {
    pages.Uncounted(QStringLiteral("ESENTE - NON SOGGETTO"));
    pages.Uncounted(QStringLiteral("Articolo           Imponibile  "));
    platform::Currency blockTaxable;
    for (const VatCodeTotalsRow& code : totals.rows()) {
        // The test looks at the taxable sum alone, since this block prints no VAT: a code with
        // 100.00 and -100.00 in the month gets no row.
        if (code.taxableTotal.IsZero() || code.Class() != VatCodeClass::Exempt) continue;
        pages.Uncounted(TextColumn(code.description, 15) +
                        RightColumnApart(GroupedAmount(code.taxableTotal), 14));
        blockTaxable += code.taxableTotal;
    }
    pages.Uncounted(MacronRule(kSummaryRuleLength));
    pages.Uncounted(QString(15, ' ') + RightColumnApart(GroupedAmountOrEmpty(blockTaxable), 14));
    pages.Uncounted(MacronRule(kSummaryRuleLength));
}

}  // namespace

RegisterPrintModel BuildPurchaseRegister(const RegisterPrintOptions& options) {
    RegisterPrintModel model;
    // A named local, so that it lives until the function returns; a temporary would end before the
    // first read.
    const RegisterSnapshot snapshot;
    // Must exist before the lines are read: their codes are looked up in this table, and their
    // sums come back into it.
    VatCodeTotals totals(ReadVatCodeTable(kCodeTablePosition));
    RegisterPages pages(options,
                        {QString(23, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA ACQUISTI ") +
                             QStringLiteral("   Mese: ") + core::gMonthNames[options.month] +
                             QStringLiteral("  Anno: ") + core::gYear,
                         {kFirstHeading, kSecondHeading},
                         kRuleLength});
    NumberedEntries entries(pages, options.firstSequenceNumber, kRuleLength,
                            QStringLiteral("Salto protocollo dal numero:"));

    platform::Currency outsideTotal;
    RateTexts rates;
    ReadMonthLines(
        store::VatRegister::Purchases, options.month, {kLineReadPosition, kPartyReadPosition},
        totals, model, [&](const store::LineRow& line, RegisterNames& names) {
            // Call it once per line: the call also sums the amounts under the VAT code, so a
            // second one would count the line twice in the summary.
            const PrintedAmounts amounts = LineAmounts(line, names);
            // Kept apart from `totals`, whose rows are printed here with taxable and VAT sums
            // only.
            outsideTotal += amounts.outside;

            // Called by Add when the line opens an entry, with the number already advanced. The
            // widths 5 + 1 + 10 + 6 + 4 put the document date in column 27 and, after 10 + 2 more,
            // the document number in column 39, under their headings.
            const auto documentLine = [&](std::int32_t sequenceNumber) {
                core::LineText text;
                text.append(SequenceNumberText(sequenceNumber).View());
                text.append(QLatin1Char(' '));
                core::AppendUtf8TextColumn(text, line.registrationDate, 10);
                AppendRightColumn(text, DocumentNumberText(line.documentId).View(), 6);
                AppendBlanks(text, 4);
                core::AppendUtf8TextColumn(text, line.documentDate, 10);
                text.append(kTwoBlanks);
                // Appended without a width: as the last column it can run on without shifting
                // another.
                core::AppendUtf8(text, line.documentNumber);
                return text;
            };
            const QStringView rate = rates.Of(line.vatRate);
            // The amount is tested as taken to the cent, so the entry is split off by the value
            // that is printed; a negative amount splits it off too.
            entries.Add(
                line, !amounts.outside.IsZero(), documentLine,
                [&](core::LineText& row) {
                    AppendAmountColumns(row, amounts, rate, RateColumn::LeftAfterTwoBlanks);
                },
                names);
        });

    // 81 blanks and the 17 characters of "Totale:" with its amount end at column 98, the end of
    // the rule.
    CloseList(pages, 81, outsideTotal);
    pages.NewPage({kTwoBlanks});
    pages.Uncounted(kTwoBlanks);
    RateBlock(pages, totals, VatCodeClass::Normal, QStringLiteral("IVA NORMALE"), true);
    pages.Uncounted(kTwoBlanks);
    pages.Uncounted(kTwoBlanks);
    RateBlock(pages, totals, VatCodeClass::NonDeductible, QStringLiteral("IVA INDETRAIBILE"),
              false);
    pages.Uncounted(kTwoBlanks);
    pages.Uncounted(kTwoBlanks);
    ExemptBlock(pages, totals);
    LeftOutLines(pages, model.leftOut, kRuleLength);

    // Last of all, because it takes the pages away from `pages`; a line added afterwards would not
    // be in the model.
    entries.Finish(model);
    return model;
}

}  // namespace vat_registers
