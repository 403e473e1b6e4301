/*
 * Reads a month's register lines and supplies the pieces the register prints are put together
 * from. ReadMonthLines drives the work: it hands each line of the month to the caller's visitor,
 * which gets the amounts from LineAmounts and writes the row, through NumberedEntries where
 * entries are numbered. The sums by VAT code gather in RegisterNames during the visits and reach
 * the totals after the last one, so TotalsByCode and LeftOutLines belong after the read.
 * NumberedEntries remembers the previous line's number, which makes the order of the lines matter.
 */
#include "vat_registers/register_entries.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/report_columns.h"
#include "core/session.h"
#include "core/utf8_columns.h"
#include "core/value_domains.h"
#include "platform/amounts.h"

namespace vat_registers {

// Returns normally after a failed read too: the visits already made stand, and `registerRead` is
// what tells the caller that the list may be incomplete.
void ReadMonthLines(core::store::VatRegister vatRegister, int month, LinePositions positions,
                    vat_codes::VatCodeTotals& totals, RegisterPrintModel& model,
                    const std::function<void(const core::store::LineRow&, RegisterNames&)>& visit) {
    namespace store = core::store;
    RegisterNames names(totals.codes(), positions.party);
    // What the three register prints read of a line: not its account, its registration number,
    // nor the amounts of the settlement's adjustments.
    using L = store::RegisterLine;
    // A column newly printed from a line must be added here, otherwise it arrives empty. The
    // object is static, so it is built once and the pointer given to the read stays valid.
    static const store::LineFields kPrinted(&L::month, &L::registrationDate, &L::documentId,
                                            &L::documentNumber, &L::documentDate, &L::partyCode,
                                            &L::description, &L::taxable, &L::vatCode, &L::vatRate,
                                            &L::vat, &L::outsideVat);
    // Two digits, as the lines' month text is compared with it: 3 becomes "03".
    const std::string monthText =
        QString::number(month).rightJustified(2, QLatin1Char('0')).toStdString();
    const store::RegisterRead read{.vatRegister = vatRegister,
                                   .range = store::MonthPeriod(core::gYear, month),
                                   .fields = &kPrinted,
                                   .lookups = {store::Archive::Chart},
                                   .readPosition = positions.read,
                                   .descriptionOnlyWithoutParty = true};
    // The month text is checked besides the date range, so a line inside the range that carries
    // another month is not visited.
    model.registerRead = store::ReadRegisterRows(read, [&](const store::LineRow& line) {
                             if (line.month == monthText) visit(line, names);
                         }) == store::RegisterReadEnd::Read;
    // The sums go in first, so that `leftOut` is taken from totals that cover the whole read.
    names.AddSums(totals);
    model.leftOut = totals.leftOut();
}

PrintedAmounts LineAmounts(const core::store::LineRow& line, RegisterNames& names) {
    using platform::Currency;
    // The amounts are brought to the cent before CodeNote sums them, so the summary adds up the
    // printed figures and not the stored doubles.
    PrintedAmounts amounts{Currency::FromDoubleAsShown(line.taxable),
                           Currency::FromDoubleAsShown(line.vat),
                           Currency::FromDoubleAsShown(line.outsideVat), QStringView()};
    amounts.note = names.CodeNote(line.vatCode, amounts.taxable, amounts.vat);
    return amounts;
}

// Returns a view of a text kept in this object, so it must not outlive it. The rate of the
// previous call is tried first, as neighbouring lines often share it. The key is the stored text:
// two spellings of one rate make two entries.
QStringView RateTexts::Of(std::string_view vatRate) {
    if (last_ < texts_.size() && texts_[last_].first == vatRate) return texts_[last_].second;
    // When nothing matches, `last_` ends at the old size, which is the index the new entry takes:
    // with two texts stored it stops at 2, and the third is added there.
    for (last_ = 0; last_ < texts_.size(); ++last_)
        if (texts_[last_].first == vatRate) return texts_[last_].second;
    const double rate = platform::Utf8TextValue(vatRate);
    texts_.emplace_back(vatRate, rate == 0 ? QString() : vat_codes::PrintedRate(rate));
    return texts_.back().second;
}

// With the 36 columns of the row head, the right-aligned form ends at column 97 (61 more) and the
// left-aligned one at 98 (62 more), as long as no amount fills its column.
void AppendAmountColumns(core::LineText& line, const PrintedAmounts& amounts, QStringView rateText,
                         RateColumn rateColumn) {
    using core::AppendAmountApart;
    AppendAmountApart(line, amounts.taxable, 10);
    if (rateColumn == RateColumn::RightAfterABlank) {
        line.append(QLatin1Char(' '));
        core::AppendRightColumn(line, rateText, 4);
    } else {
        core::AppendBlanks(line, 2);
        core::AppendLeftColumn(line, rateText, 4);
    }
    AppendAmountApart(line, amounts.vat, 10);
    AppendAmountApart(line, amounts.Total(), 10);
    line.append(QLatin1Char(' '));
    core::AppendTextColumn(line, amounts.note, 15);
    AppendAmountApart(line, amounts.outside, 10);
}

// Fills the buffer from its end backwards, so the digits need no reversing. The longest result,
// ten digits and a sign, fits in the 16 places.
SequenceNumberText::SequenceNumberText(std::int32_t sequenceNumber) {
    const auto put = [this](char16_t c) { digits_[--from_] = c; };
    // Negated as unsigned, because the lowest 32-bit value has no positive counterpart and
    // negating it as signed would overflow.
    std::uint32_t rest = sequenceNumber < 0 ? 0U - static_cast<std::uint32_t>(sequenceNumber)
                                            : static_cast<std::uint32_t>(sequenceNumber);
    // The body runs at least once, so 0 yields a digit of its own.
    do {
        put(static_cast<char16_t>(u'0' + rest % 10));
        rest /= 10;
    } while (rest > 0);
    // The sign goes in before the padding, hence "000-5" for -5.
    if (sequenceNumber < 0) put(u'-');
    while (kSize - from_ < 5) put(u'0');
}

// Plain digits are copied without their leading zeros, "00123" giving "123". `other_` stays null
// on that path, which is how View knows to use the digits.
DocumentNumberText::DocumentNumberText(std::string_view documentId) {
    if (platform::PlainDigitsValue(documentId)) {
        const std::size_t zeros = documentId.find_first_not_of('0');
        // Zeros alone leave the size at 0 and print as nothing.
        if (zeros == std::string_view::npos) return;
        for (std::size_t i = zeros; i < documentId.size(); ++i)
            digits_[size_++] = static_cast<char16_t>(documentId[i]);
        return;
    }
    const double number = platform::Utf8TextValue(documentId);
    // Text that reads as 0 leaves `other_` null and the digits empty, so it prints as nothing too.
    if (number != 0) other_ = core::NumberText(number).trimmed();
}

void AppendGroupedAmountApart(core::LineText& line, platform::Currency amount, int width,
                              bool emptyWhenZero) {
    // `text` may point into this buffer, which must stay in scope until the column is appended.
    platform::AmountBuffer buffer;
    const QStringView text = emptyWhenZero && amount.IsZero()
                                 ? QStringView()
                                 : platform::AmountView(amount, true, buffer);
    core::AppendRightColumnApart(line, text, width);
}

// "Totale:" takes 7 characters and the amount 10, which the 17 rule characters underline; the
// three widths change together.
void CloseList(RegisterPages& pages, int blanks, platform::Currency outsideTotal) {
    pages.Uncounted(pages.Rule());
    pages.Uncounted(QString(blanks, QLatin1Char(' ')) + QStringLiteral("Totale:") +
                    core::RightColumnApart(core::PlainAmount(outsideTotal), 10));
    pages.Uncounted(QString(blanks, QLatin1Char(' ')) + core::MacronRule(17));
}

// The grand totals add the printed rows only, so amounts under left-out codes are not in them.
// `line` writes the last row as well, with 17 blanks for a label, which keeps it in the rows'
// columns.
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

void LeftOutLines(RegisterPages& pages, const vat_codes::LeftOutCodes& leftOut, int width) {
    for (const QString& line : vat_codes::LeftOutPrintLines(leftOut, width)) pages.Uncounted(line);
}

// Starts one below the first number because Open advances before the number is printed: with 1
// given, the counter holds 0 and the first entry prints "00001".
NumberedEntries::NumberedEntries(RegisterPages& pages, int firstSequenceNumber, int ruleLength,
                                 QString gapText)
    : pages_(pages),
      sequenceNumber_(firstSequenceNumber - 1),
      separator_(ruleLength, QLatin1Char('-')),
      gapText_(std::move(gapText)) {}

// The remembered number starts as "0", not empty, so a separator also precedes the first entry
// when its number differs. An amount outside VAT under an unchanged number gets a new "N." without
// this separator.
void NumberedEntries::Open(bool sameNumber, bool opens) {
    if (!previousNumber_.empty() && !sameNumber) pages_.Line(separator_);
    if (opens) ++sequenceNumber_;
}

// Relies on Open having run for the same line, and is the place where the remembered number moves
// on.
void NumberedEntries::Close(std::string_view number, bool sameNumber, bool outsideVat,
                            const core::LineText& rowLine) {
    pages_.Line(rowLine);
    if (outsideVat) pages_.Line(separator_);
    // A further row of the same number reads the number already read.
    const double current = sameNumber ? previousValue_ : platform::Utf8TextValue(number);
    const double previous = previousValue_;
    // After 7, an 8 passes, while 9 or 3 gives a notice. A number that reads as 0 is not checked
    // and stores 0 as the previous value, so the line after it is not checked either.
    if (current != 0 && previous > 0 && !sameNumber && previous + 1 != current) {
        gapNotices_ << GapNotice(gapText_, previous, current);
    }
    // Copied into a string of its own, since the row's text is valid only during the visit.
    if (!sameNumber) previousNumber_.assign(number);
    previousValue_ = current;
    // The page is checked once the row is out, not between an entry's document line and its party
    // line.
    pages_.EndPageIfFull();
}

// Both forms fill 36 columns, 6 + 30 or blanks, so the amounts start at column 37 either way. The
// name is looked up for opening lines only.
void NumberedEntries::AppendRowHead(core::LineText& row, const core::store::LineRow& line,
                                    bool opens, RegisterNames& names) {
    if (!opens) {
        core::AppendBlanks(row, 36);
        return;
    }
    core::AppendBlanks(row, 6);
    if (line.partyCode.empty())
        core::AppendUtf8TextColumn(row, line.description, 30);
    else
        core::AppendTextColumn(row, names.PartyName(line.partyCode), 30);
}

// For a month without lines the last number is the first one less 1, as nothing advanced it.
void NumberedEntries::Finish(RegisterPrintModel& model) {
    model.pages = pages_.TakePages();
    model.lastSequenceNumber = sequenceNumber_;
    model.gapNotices = gapNotices_;
}

}  // namespace vat_registers
