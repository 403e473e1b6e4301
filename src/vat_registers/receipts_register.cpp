/*
 * Builds the receipts register's pages for one month, with one printed line per archive line and
 * no numbered entries. While a line is laid out, LineAmounts sums it under its VAT code;
 * ReadMonthLines hands the sums to `totals` when the month is read, and the summary is printed
 * from them. The amounts outside VAT are added up separately for the line that closes the list.
 */
#include "vat_registers/receipts_register.h"

#include "core/dates.h"
#include "core/print_setup.h"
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
using core::LeftColumn;
using core::PlainAmountOrEmpty;
using core::TextColumn;

namespace {

constexpr int kCodeTablePosition = 837;  // 837 to 861, one per row
constexpr int kLineReadPosition = 863;

constexpr int kRuleLength = 97;
constexpr int kSummaryRuleLength = 65;
// The summary moves to a new page when the list has taken the counter past this.
constexpr int kSummaryRoomLimit = 50;

const QString kColumnHeading = QStringLiteral(
    "Data   Descrizione                  Imponibile Aliq. Imposta    Totale  Note            "
    "Fuori Iva");

// Writes both the code lines and the grand total of TotalsByCode. A zero taxable or VAT amount
// leaves its 14 columns blank, while the total is printed even when 0: 100.00 with no VAT gives
// 100.00, blanks, 100.00.
QString SummaryLine(const QString& label, platform::Currency taxable, platform::Currency vat) {
    core::LineText line;
    line.append(label);
    AppendGroupedAmountApart(line, taxable, 14, true);
    AppendGroupedAmountApart(line, vat, 14, true);
    AppendGroupedAmountApart(line, taxable + vat, 14, false);
    return line.Text();
}

}  // namespace

RegisterPrintModel BuildReceiptsRegister(const RegisterPrintOptions& options) {
    RegisterPrintModel model;
    // Opened before the code table is read, so that the table and the lines belong to the same
    // moment.
    const RegisterSnapshot snapshot;
    VatCodeTotals totals(ReadVatCodeTable(kCodeTablePosition));
    RegisterPages pages(
        options, {QString(17, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA CORRISPETTIVI  ") +
                      QStringLiteral(" Mese: ") + core::gMonthNames[options.month] +
                      QStringLiteral("  Anno: ") + core::gYear,
                  {kColumnHeading},
                  kRuleLength});

    platform::Currency outsideTotal;
    RateTexts rates;
    // No party position is given, so it stays 0: these lines print their own description and ask
    // for no party name.
    ReadMonthLines(
        store::VatRegister::Receipts, options.month, {kLineReadPosition}, totals, model,
        [&](const store::LineRow& line, RegisterNames& names) {
            // To be called once per line, as it also adds the amounts to the sums of the summary.
            const PrintedAmounts amounts = LineAmounts(line, names);
            // One text for the whole line, each column appended to it.
            core::LineText text;
            // The first five characters keep day and month, "07/03" out of "07/03/2024"; the year
            // stands in the page title.
            core::WithUtf16(line.registrationDate,
                            [&text](QStringView date) { text.append(date.left(5)); });
            core::AppendBlanks(text, 2);
            core::AppendUtf8TextColumn(text, line.description, 30);
            core::AppendAmountApart(text, amounts.taxable, 9);
            core::AppendBlanks(text, 2);
            core::AppendLeftColumn(text, rates.Of(line.vatRate), 4);
            core::AppendAmountApart(text, amounts.vat, 9);
            core::AppendAmountApart(text, amounts.Total(), 10);
            core::AppendBlanks(text, 2);
            core::AppendTextColumn(text, amounts.note, 15);
            core::AppendAmountApart(text, amounts.outside, 10);
            pages.Line(text);
            outsideTotal += amounts.outside;
            // Checked after the line is written, so a full page ends behind a complete line.
            pages.EndPageIfFull();
        });

    // 80 blanks and 17 characters for the total reach column 97, the length of the rule.
    CloseList(pages, 80, outsideTotal);
    // CloseList's lines are uncounted, so this compares the count the list itself left: at 50 the
    // summary stays on the page, at 51 it moves to a new one.
    if (pages.count() > kSummaryRoomLimit) pages.NewPage({});

    TotalsByCode(pages, totals,
                 QStringLiteral("Aliquota             Imponibile       Imposta        Totale"),
                 kSummaryRuleLength, &SummaryLine);
    LeftOutLines(pages, model.leftOut, kRuleLength);

    // The pages are taken after the left-out lines, the last thing printed.
    model.pages = pages.TakePages();
    return model;
}

}  // namespace vat_registers
