/*
 * Builds one month's sales register as a model of text pages, without sending anything to a
 * printer. ReadMonthLines calls the lambda for the month's lines; it splits the amounts, adds to
 * the outside-VAT total and hands the line to NumberedEntries, which works on the shared
 * RegisterPages. The closing blocks depend on what that read gathered, so they follow it: the
 * outside total, the summary by code, then the lines left out.
 */
#include "vat_registers/sales_register.h"

#include "core/archive_status.h"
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
using core::AppendBlanks;
using core::AppendRightColumn;
using core::AppendTextColumn;

namespace {

constexpr int kCodeTablePosition = 777;  // 777 to 801, one per row
constexpr int kPartyReadPosition = 802;  // a party's chart entry
constexpr int kLineReadPosition = 806;

constexpr int kRuleLength = 97;
constexpr int kSummaryRuleLength = 50;

const QString kFirstHeading = QStringLiteral(
    "N.    Data reg.   Fatt. Data                                                             "
    "Importi  ");
const QString kFirstHeadingWithYear = QStringLiteral(
    "N.    Data reg.   Fatt.      Data                                                        "
    "Importi  ");
const QString kSecondHeading = QStringLiteral(
    "      Ragione sociale/Descrizione   Imponibile Aliq.  Imposta    Totale Note            "
    "fuori iva");

// The summary of a code: its rate (or its description for a rate of 0) and the two totals.
QString SummaryLine(const QString& label, platform::Currency taxable, platform::Currency vat) {
    core::LineText line;
    line.append(label);
    AppendGroupedAmountApart(line, taxable, 14, true);
    AppendGroupedAmountApart(line, vat, 14, true);
    return line.Text();
}

}  // namespace

RegisterPrintModel BuildSalesRegister(const RegisterPrintOptions& options) {
    RegisterPrintModel model;
    // Declared before the code table is read and alive until the function returns, so the table
    // and the month's lines are both read within its lifetime.
    const RegisterSnapshot snapshot;
    VatCodeTotals totals(ReadVatCodeTable(kCodeTablePosition));
    // The month indexes gMonthNames directly, so it must lie within 1 to 12.
    RegisterPages pages(
        options,
        {QString(23, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA VENDITE ") +
             QStringLiteral("   Mese: ") + core::gMonthNames[options.month] +
             QStringLiteral("  Anno: ") + core::gYear,
         {options.invoiceNumberWithYear ? kFirstHeadingWithYear : kFirstHeading, kSecondHeading},
         kRuleLength});
    NumberedEntries entries(pages, options.firstSequenceNumber, kRuleLength,
                            QStringLiteral("Salto fattura dal numero:"));

    platform::Currency outsideTotal;
    RateTexts rates;
    ReadMonthLines(
        store::VatRegister::Sales, options.month, {kLineReadPosition, kPartyReadPosition}, totals,
        model, [&](const store::LineRow& line, RegisterNames& names) {
            const PrintedAmounts amounts = LineAmounts(line, names);
            outsideTotal += amounts.outside;

            // The sequence number is the entries' to assign, so the document line is passed as a
            // function of it. It captures the line by reference and must be called before this
            // callback returns.
            const auto documentLine = [&](std::int32_t sequenceNumber) {
                const DocumentNumberText number(line.documentId);
                // The view needs number to stay alive, hence the named local instead of a
                // temporary.
                const QStringView numberText = number.View();
                core::LineText text;
                text.append(SequenceNumberText(sequenceNumber).View());
                text.append(QLatin1Char(' '));
                core::AppendUtf8TextColumn(text, line.registrationDate, 10);
                AppendBlanks(text, 2);
                AppendRightColumn(text, numberText, 5);
                // The slash and a four-digit year add five characters, the same five by which
                // kFirstHeadingWithYear moves "Data" to the right. A line without a number gets no
                // year either.
                if (options.invoiceNumberWithYear && !numberText.isEmpty()) {
                    text.append(QLatin1Char('/'));
                    text.append(core::gYear);
                }
                text.append(QLatin1Char(' '));
                core::AppendUtf8(text, line.documentDate);
                return text;
            };
            const QStringView rate = rates.Of(line.vatRate);
            entries.Add(
                line, !amounts.outside.IsZero(), documentLine,
                [&](core::LineText& row) {
                    AppendAmountColumns(row, amounts, rate, RateColumn::RightAfterABlank);
                },
                names);
        });

    CloseList(pages, 80, outsideTotal);
    // Keeps the summary from starting too near the foot of the page: with 60 lines per page, a
    // count of 46 or more opens a new one. The single empty string stands in for the column
    // headings, which don't belong above the summary.
    if (pages.count() > core::gLinesPerPage - 15) pages.NewPage({QString()});

    TotalsByCode(pages, totals, QStringLiteral("Aliquota             Imponibile       Imposta"),
                 kSummaryRuleLength, &SummaryLine);
    LeftOutLines(pages, model.leftOut, kRuleLength);
    entries.Finish(model);
    return model;
}

}  // namespace vat_registers
