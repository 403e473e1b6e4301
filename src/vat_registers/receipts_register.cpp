#include "vat_registers/receipts_register.h"

#include "core/print_preview_window.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/report_columns.h"
#include "core/session.h"
#include "platform/amounts.h"
#include "vat_codes/register_scan.h"
#include "vat_codes/vat_code_totals.h"
#include "vat_registers/register_entries.h"
#include "vat_registers/register_pages.h"

namespace vatregisters {

using platform::Currency;
using namespace vatcodes;
using core::GroupedAmount;
using core::GroupedAmountOrEmpty;
using core::LeftColumn;
using core::MacronRule;
using core::PlainAmountOrEmpty;
using core::RightColumn;
using core::RightColumnApart;
using core::TextColumn;

namespace {

constexpr int kCodeTablePosition = 837;  // 837 to 861, one per row
constexpr int kCodeLookupPosition = 862;
constexpr int kLineReadPosition = 863;
constexpr int kDateField = 2;

constexpr int kRuleLength = 97;
constexpr int kSummaryRuleLength = 65;
// The summary moves to a new page when the list has taken the counter past this.
constexpr int kSummaryRoomLimit = 50;

const QString kColumnHeading = QStringLiteral(
    "Data   Descrizione                  Imponibile Aliq. Imposta    Totale  Note            "
    "Fuori Iva");

QString SummaryLine(const QString& label, platform::Currency taxable, platform::Currency vat) {
    return label + RightColumnApart(GroupedAmountOrEmpty(taxable), 14) +
           RightColumnApart(GroupedAmountOrEmpty(vat), 14) +
           RightColumnApart(GroupedAmount(taxable + vat), 14);
}

}  // namespace

RegisterPrintModel BuildReceiptsRegister(const RegisterPrintOptions& options) {
    VatCodeTotals totals(ReadVatCodeTable(kCodeTablePosition));
    const QString monthText = options.MonthText();
    RegisterPages pages(
        options, {QString(17, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA CORRISPETTIVI  ") +
                      QStringLiteral(" Mese: ") + core::gMonthNames[options.month] +
                      QStringLiteral("  Anno: ") + core::gYear,
                  {kColumnHeading},
                  kRuleLength});

    RegisterPrintModel model;
    platform::Currency outsideTotal;
    core::OpenReceiptsVatFile();
    if (core::gIsamStatus == 0) {
        model.registerRead = ReadRegisterLines<core::ReceiptsVatRowRecord>(
            core::gReceiptsVatFile, kDateField, core::kArchiveReceiptsVat, kLineReadPosition,
            [&](const core::ReceiptsVatRowRecord& row) {
                if (row.month != monthText) return;
                const platform::Currency taxable = Currency::FromDoubleAsShown(row.taxableAmount);
                const platform::Currency vat = Currency::FromDoubleAsShown(row.vatAmount);
                const platform::Currency outside =
                    Currency::FromDoubleAsShown(row.outsideVatAmount);
                const QString note =
                    CodeNote(row.vatCode, taxable, vat, kCodeLookupPosition, totals);
                const double rate = platform::TextValue(row.vatRate);
                pages.Line(core::FormatDateDigits(core::KeyToDateDigits(row.dateKey)).left(5) +
                           QStringLiteral("  ") + TextColumn(row.description, 30) +
                           RightColumnApart(PlainAmountOrEmpty(taxable), 9) + QStringLiteral("  ") +
                           LeftColumn(rate == 0 ? QString() : PrintedRate(rate), 4) +
                           RightColumnApart(PlainAmountOrEmpty(vat), 9) +
                           RightColumnApart(PlainAmountOrEmpty(taxable + vat), 10) +
                           QStringLiteral("  ") + TextColumn(note, 15) +
                           RightColumnApart(PlainAmountOrEmpty(outside), 10));
                outsideTotal += outside;
                pages.EndPageIfFull();
            });
        core::CloseReceiptsVatFile();
    }

    CloseList(pages, 80, outsideTotal);
    if (pages.count() > kSummaryRoomLimit) pages.NewPage({});

    pages.Uncounted(QStringLiteral("T O T A L I"));
    pages.Uncounted(QStringLiteral("Aliquota             Imponibile       Imposta        Totale"));
    platform::Currency grandTaxable;
    platform::Currency grandVat;
    for (const VatCodeTotalsRow& code : totals.rows()) {
        if (!code.HasTotals()) continue;
        pages.Uncounted(SummaryLine(SummaryLabel(code), code.taxableTotal, code.vatTotal));
        grandTaxable += code.taxableTotal;
        grandVat += code.vatTotal;
    }
    pages.Uncounted(MacronRule(kSummaryRuleLength));
    pages.Uncounted(SummaryLine(QString(17, ' '), grandTaxable, grandVat));
    pages.Uncounted(MacronRule(kSummaryRuleLength));

    model.pages = pages.TakePages();
    return model;
}

}  // namespace vatregisters
