#include "vat_registers/register_entries.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/report_columns.h"
#include "platform/amounts.h"

namespace vatregisters {

QString PartyName(const QString& partyId, const QString& description) {
    if (partyId.isEmpty()) return description;
    core::ChartEntryRecord party;
    return core::ReadRecord(core::gChartFile, 0, core::kReadFind, partyId, party) == 0
               ? party.description
               : QString();
}

QString CodeNote(const QString& vatCode, platform::Currency taxable, platform::Currency vat,
                 int lookupPosition, vatcodes::VatCodeTotals& totals) {
    if (vatCode.isEmpty()) return {};
    core::VatCodeRecord code;
    core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, vatCode, code);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveVatCodes, lookupPosition);
    if (core::gIsamStatus != 0) return {};
    totals.Add(vatCode, taxable, vat);
    return code.description;
}

void CloseList(RegisterPages& pages, int blanks, platform::Currency outsideTotal) {
    pages.Uncounted(pages.Rule());
    pages.Uncounted(QString(blanks, QLatin1Char(' ')) + QStringLiteral("Totale:") +
                    core::RightColumnApart(core::PlainAmount(outsideTotal), 10));
    pages.Uncounted(QString(blanks, QLatin1Char(' ')) + core::MacronRule(17));
}

NumberedEntries::NumberedEntries(RegisterPages& pages, int firstSequenceNumber, int ruleLength,
                                 QString gapText)
    : pages_(pages),
      sequenceNumber_(firstSequenceNumber - 1),
      separator_(ruleLength, QLatin1Char('-')),
      gapText_(std::move(gapText)) {}

void NumberedEntries::Add(const QString& number, bool outsideVat,
                          const std::function<QString(std::int32_t)>& documentLine,
                          const QString& partyLine, const QString& continuationLine) {
    ++sequenceNumber_;
    if (!previousNumber_.isEmpty() && previousNumber_ != number) pages_.Line(separator_);
    if (outsideVat) {
        pages_.Line(documentLine(sequenceNumber_));
        pages_.Line(partyLine);
        pages_.Line(separator_);
    } else if (previousNumber_ != number) {
        pages_.Line(documentLine(sequenceNumber_));
        pages_.Line(partyLine);
    } else {
        pages_.Line(continuationLine);
        --sequenceNumber_;  // a further row of the same entry
    }
    const double current = platform::TextValue(number);
    const double previous = platform::TextValue(previousNumber_);
    if (current != 0 && previous > 0 && previousNumber_ != number && previous + 1 != current) {
        gapNotices_ << GapNotice(gapText_, previous, current);
    }
    previousNumber_ = number;
    pages_.EndPageIfFull();
}

}  // namespace vatregisters
