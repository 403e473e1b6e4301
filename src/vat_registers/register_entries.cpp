#include "vat_registers/register_entries.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/archive_status.h"
#include "core/report_columns.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "platform/amounts.h"

namespace vatregisters {

bool ReadMonthLines(
    core::store::VatRegister vatRegister, int month, int readPosition,
    const std::function<void(const core::store::RegisterLine&, core::store::NameCache&)>& visit) {
    namespace store = core::store;
    const store::Archive archive = store::RegisterArchive(vatRegister);
    const store::OpenArchives open({archive});
    if (!open.opened()) return false;
    const store::ReadSnapshot snapshot({archive, store::Archive::Chart, store::Archive::VatCodes});
    store::NameCache names;
    // What the three register prints read of a line: not its account, its registration number,
    // nor the amounts of the settlement's adjustments.
    using L = store::RegisterLine;
    static const store::LineFields kPrinted(&L::month, &L::registrationDate, &L::documentId,
                                            &L::documentNumber, &L::documentDate, &L::partyCode,
                                            &L::description, &L::taxable, &L::vatCode, &L::vatRate,
                                            &L::vat, &L::outsideVat);
    const QString monthText = QString::number(month).rightJustified(2, QLatin1Char('0'));
    const int status = store::ForEachLine(vatRegister, store::MonthPeriod(core::gYear, month), kPrinted,
                                          [&](const store::RegisterLine& line) {
                                              if (line.month == monthText) visit(line, names);
                                          });
    return core::CheckStatus(status, core::kOpRead, store::RegisterNumber(vatRegister),
                             readPosition) == isam::kOk;
}

QString PartyName(const QString& partyId, const QString& description, core::store::NameCache& names) {
    return partyId.isEmpty() ? description : names.ChartName(partyId);
}

QString CodeNote(const QString& vatCode, platform::Currency taxable, platform::Currency vat,
                 int lookupPosition, vatcodes::VatCodeTotals& totals, core::store::NameCache& names) {
    if (vatCode.isEmpty()) return {};
    const auto& code = names.VatCode(vatCode);
    if (core::CheckStatus(code.status, core::kOpRead, core::kArchiveVatCodes, lookupPosition) != 0)
        return {};
    totals.Add(vatCode, taxable, vat);
    return code->description;
}

PrintedAmounts LineAmounts(const core::store::RegisterLine& line, int lookupPosition,
                           vatcodes::VatCodeTotals& totals, core::store::NameCache& names) {
    using platform::Currency;
    PrintedAmounts amounts{Currency::FromDoubleAsShown(line.taxable),
                           Currency::FromDoubleAsShown(line.vat),
                           Currency::FromDoubleAsShown(line.outsideVat), QString()};
    amounts.note =
        CodeNote(line.vatCode, amounts.taxable, amounts.vat, lookupPosition, totals, names);
    return amounts;
}

void AppendAmountApart(QString& line, platform::Currency amount, int width) {
    if (!amount.IsWholeCents()) {
        core::AppendRightColumnApart(line, core::PlainAmountOrEmpty(amount), width);
        return;
    }
    char16_t text[32];
    char16_t* start = std::end(text);
    if (!amount.IsZero()) {
        const std::int64_t cents = amount.Cents();
        std::uint64_t magnitude = cents < 0 ? 0ULL - static_cast<std::uint64_t>(cents)
                                            : static_cast<std::uint64_t>(cents);
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
        *--start = u',';
        do {
            *--start = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        if (cents < 0) *--start = u'-';
    }
    core::AppendRightColumnApart(line, QStringView(start, std::end(text) - start), width);
}

QString AmountColumns(const PrintedAmounts& amounts, double rate, RateColumn rateColumn) {
    using core::AppendRightColumnApart;
    const QString rateText = rate == 0 ? QString() : vatcodes::PrintedRate(rate);
    QString columns;
    columns.reserve(64);
    AppendAmountApart(columns, amounts.taxable, 10);
    if (rateColumn == RateColumn::RightAfterABlank) {
        columns += QLatin1Char(' ');
        core::AppendRightColumn(columns, rateText, 4);
    } else {
        core::AppendBlanks(columns, 2);
        core::AppendLeftColumn(columns, rateText, 4);
    }
    AppendAmountApart(columns, amounts.vat, 10);
    AppendAmountApart(columns, amounts.Total(), 10);
    columns += QLatin1Char(' ');
    core::AppendTextColumn(columns, amounts.note, 15);
    AppendAmountApart(columns, amounts.outside, 10);
    return columns;
}

QString SequenceNumberText(std::int32_t sequenceNumber) {
    return QString::number(sequenceNumber).rightJustified(5, QLatin1Char('0'));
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

void TotalsByCode(RegisterPages& pages, const vatcodes::VatCodeTotals& totals,
                  const QString& heading, int ruleLength, SummaryLineText line) {
    pages.Uncounted(QStringLiteral("T O T A L I"));
    pages.Uncounted(heading);
    platform::Currency grandTaxable;
    platform::Currency grandVat;
    for (const vatcodes::VatCodeTotalsRow& code : totals.rows()) {
        if (!code.HasTotals()) continue;
        pages.Uncounted(line(vatcodes::SummaryLabel(code), code.taxableTotal, code.vatTotal));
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

void NumberedEntries::Add(const QString& number, bool outsideVat,
                          const std::function<QString(std::int32_t)>& documentLine,
                          const QString& rowLine) {
    ++sequenceNumber_;
    if (!previousNumber_.isEmpty() && previousNumber_ != number) pages_.Line(separator_);
    if (outsideVat) {
        pages_.Line(documentLine(sequenceNumber_));
        pages_.Line(rowLine);
        pages_.Line(separator_);
    } else if (previousNumber_ != number) {
        pages_.Line(documentLine(sequenceNumber_));
        pages_.Line(rowLine);
    } else {
        pages_.Line(rowLine);
        --sequenceNumber_;  // a further row of the same entry
    }
    const double current = platform::TextValue(number);
    const double previous = previousValue_;
    if (current != 0 && previous > 0 && previousNumber_ != number && previous + 1 != current) {
        gapNotices_ << GapNotice(gapText_, previous, current);
    }
    previousNumber_ = number;
    previousValue_ = current;
    pages_.EndPageIfFull();
}

void NumberedEntries::Add(const core::store::RegisterLine& line, bool outsideVat,
                          const std::function<QString(std::int32_t)>& documentLine,
                          const QString& columns, core::store::NameCache& names) {
    QString rowLine;
    rowLine.reserve(36 + columns.size());
    if (Opens(line.documentId, outsideVat)) {
        core::AppendBlanks(rowLine, 6);
        core::AppendTextColumn(rowLine, PartyName(line.partyCode, line.description, names), 30);
    } else {
        core::AppendBlanks(rowLine, 36);
    }
    rowLine += columns;
    Add(line.documentId, outsideVat, documentLine, rowLine);
}

void NumberedEntries::Finish(RegisterPrintModel& model) {
    model.pages = pages_.TakePages();
    model.lastSequenceNumber = sequenceNumber_;
    model.gapNotices = gapNotices_;
}

}  // namespace vatregisters
