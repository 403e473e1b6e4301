#include "vat_registers/register_entries.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "core/archive_status.h"
#include "core/report_columns.h"
#include "core/session.h"
#include "core/store/register_read.h"
#include "platform/amounts.h"

namespace vat_registers {

bool ReadMonthLines(
    core::store::VatRegister vatRegister, int month, int readPosition,
    const std::function<void(const core::store::RegisterLine&, core::store::NameCache&)>& visit) {
    namespace store = core::store;
    store::NameCache names;
    // What the three register prints read of a line: not its account, its registration number,
    // nor the amounts of the settlement's adjustments.
    using L = store::RegisterLine;
    static const store::LineFields kPrinted(&L::month, &L::registrationDate, &L::documentId,
                                            &L::documentNumber, &L::documentDate, &L::partyCode,
                                            &L::description, &L::taxable, &L::vatCode, &L::vatRate,
                                            &L::vat, &L::outsideVat);
    const QString monthText = QString::number(month).rightJustified(2, QLatin1Char('0'));
    const store::RegisterRead read{.vatRegister = vatRegister,
                                   .range = store::MonthPeriod(core::gYear, month),
                                   .fields = &kPrinted,
                                   .lookups = {store::Archive::Chart, store::Archive::VatCodes},
                                   .readPosition = readPosition};
    return store::ReadRegister(read, [&](const store::RegisterLine& line) {
               if (line.month == monthText) visit(line, names);
           }) == store::RegisterReadEnd::Read;
}

QString PartyName(const QString& partyId, const QString& description, core::store::NameCache& names) {
    return partyId.isEmpty() ? description : names.ChartName(partyId);
}

QString CodeNote(const QString& vatCode, platform::Currency taxable, platform::Currency vat,
                 int lookupPosition, vat_codes::VatCodeTotals& totals,
                 core::store::NameCache& names) {
    if (vatCode.isEmpty()) return {};
    const auto& code = names.VatCode(vatCode);
    if (core::CheckStatus(code.status, core::kOpRead, core::kArchiveVatCodes, lookupPosition) != 0)
        return {};
    totals.Add(vatCode, taxable, vat);
    return code->description;
}

PrintedAmounts LineAmounts(const core::store::RegisterLine& line, int lookupPosition,
                           vat_codes::VatCodeTotals& totals, core::store::NameCache& names) {
    using platform::Currency;
    PrintedAmounts amounts{Currency::FromDoubleAsShown(line.taxable),
                           Currency::FromDoubleAsShown(line.vat),
                           Currency::FromDoubleAsShown(line.outsideVat), QString()};
    amounts.note =
        CodeNote(line.vatCode, amounts.taxable, amounts.vat, lookupPosition, totals, names);
    return amounts;
}

QStringView RateTexts::Of(const QString& vatRate) {
    for (const auto& [rate, text] : texts_)
        if (rate == vatRate) return text;
    const double rate = platform::TextValue(vatRate);
    texts_.emplace_back(vatRate, rate == 0 ? QString() : vat_codes::PrintedRate(rate));
    return texts_.back().second;
}

core::LineText AmountColumns(const PrintedAmounts& amounts, QStringView rateText,
                             RateColumn rateColumn) {
    using core::AppendAmountApart;
    core::LineText columns;
    AppendAmountApart(columns, amounts.taxable, 10);
    if (rateColumn == RateColumn::RightAfterABlank) {
        columns.append(QLatin1Char(' '));
        core::AppendRightColumn(columns, rateText, 4);
    } else {
        core::AppendBlanks(columns, 2);
        core::AppendLeftColumn(columns, rateText, 4);
    }
    AppendAmountApart(columns, amounts.vat, 10);
    AppendAmountApart(columns, amounts.Total(), 10);
    columns.append(QLatin1Char(' '));
    core::AppendTextColumn(columns, amounts.note, 15);
    AppendAmountApart(columns, amounts.outside, 10);
    return columns;
}

QString SequenceNumberText(std::int32_t sequenceNumber) {
    return QString::number(sequenceNumber).rightJustified(5, QLatin1Char('0'));
}

void AppendSequenceNumber(core::LineText& line, std::int32_t sequenceNumber) {
    if (sequenceNumber < 0) {
        line.append(SequenceNumberText(sequenceNumber));
        return;
    }
    char16_t digits[16];
    char16_t* start = std::end(digits);
    std::uint32_t rest = static_cast<std::uint32_t>(sequenceNumber);
    do {
        *--start = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    const qsizetype length = std::end(digits) - start;
    if (length < 5) line.resize(line.size() + 5 - length, QLatin1Char('0'));
    line.append(QStringView(start, length));
}

QString DocumentNumberText(const core::store::RegisterLine& line) {
    // A number of plain digits (as the registers store them) is itself without its leading
    // zeros; any other text is read and written back as a number.
    const QString& id = line.documentId;
    if (!id.isEmpty() && id.size() <= 15 &&
        std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qsizetype zeros = 0;
        while (zeros < id.size() && id.at(zeros) == u'0') ++zeros;
        return id.mid(zeros);
    }
    const double number = platform::TextValue(id);
    return number == 0 ? QString() : core::NumberText(number).trimmed();
}

void CloseList(RegisterPages& pages, int blanks, platform::Currency outsideTotal) {
    pages.Uncounted(pages.Rule());
    pages.Uncounted(QString(blanks, QLatin1Char(' ')) + QStringLiteral("Totale:") +
                    core::RightColumnApart(core::PlainAmount(outsideTotal), 10));
    pages.Uncounted(QString(blanks, QLatin1Char(' ')) + core::MacronRule(17));
}

void TotalsByCode(RegisterPages& pages, const vat_codes::VatCodeTotals& totals,
                  const QString& heading, int ruleLength, SummaryLineText line) {
    pages.Uncounted(QStringLiteral("T O T A L I"));
    pages.Uncounted(heading);
    platform::Currency grandTaxable;
    platform::Currency grandVat;
    for (const vat_codes::VatCodeTotalsRow& code : totals.rows()) {
        if (!code.HasTotals()) continue;
        pages.Uncounted(line(vat_codes::SummaryLabel(code), code.taxableTotal, code.vatTotal));
        grandTaxable += code.taxableTotal;
        grandVat += code.vatTotal;
    }
    pages.Uncounted(core::MacronRule(ruleLength));
    pages.Uncounted(line(QString(17, ' '), grandTaxable, grandVat));
    pages.Uncounted(core::MacronRule(ruleLength));
}

NumberedEntries::NumberedEntries(RegisterPages& pages, int firstSequenceNumber, int ruleLength,
                                 QString gapText)
    : pages_(pages),
      sequenceNumber_(firstSequenceNumber - 1),
      separator_(ruleLength, QLatin1Char('-')),
      gapText_(std::move(gapText)) {}

bool NumberedEntries::Opens(const QString& number, bool outsideVat) const {
    return outsideVat || previousNumber_ != number;
}

bool NumberedEntries::Open(const QString& number, bool outsideVat) {
    const bool opens = Opens(number, outsideVat);
    if (!previousNumber_.isEmpty() && previousNumber_ != number) pages_.Line(separator_);
    if (opens) ++sequenceNumber_;
    return opens;
}

void NumberedEntries::Close(const QString& number, bool outsideVat, const QString& rowLine) {
    pages_.Line(rowLine);
    if (outsideVat) pages_.Line(separator_);
    // A further row of the same number reads the number already read.
    const bool sameNumber = previousNumber_ == number;
    const double current = sameNumber ? previousValue_ : platform::TextValue(number);
    const double previous = previousValue_;
    if (current != 0 && previous > 0 && !sameNumber && previous + 1 != current) {
        gapNotices_ << GapNotice(gapText_, previous, current);
    }
    if (!sameNumber) previousNumber_ = number;
    previousValue_ = current;
    pages_.EndPageIfFull();
}

QString NumberedEntries::RowLine(const core::store::RegisterLine& line, bool outsideVat,
                                 const core::LineText& columns,
                                 core::store::NameCache& names) const {
    core::LineText row;
    if (Opens(line.documentId, outsideVat)) {
        core::AppendBlanks(row, 6);
        core::AppendTextColumn(row, PartyName(line.partyCode, line.description, names), 30);
    } else {
        core::AppendBlanks(row, 36);
    }
    row.append(columns.View());
    return row.Text();
}

void NumberedEntries::Finish(RegisterPrintModel& model) {
    model.pages = pages_.TakePages();
    model.lastSequenceNumber = sequenceNumber_;
    model.gapNotices = gapNotices_;
}

}  // namespace vat_registers
