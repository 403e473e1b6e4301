// What the lines of the three VAT registers share: the reading of the month's lines, the party
// of a line, its amounts as printed and the note of its VAT code (with its amounts added to the
// code's totals), the numbered entries of the sales and purchase registers, the closing lines
// of the list and the totals by code.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/report_columns.h"
#include "core/store/name_cache.h"
#include "core/store/read_snapshot.h"
#include "core/store/vat_registers.h"
#include "platform/currency.h"
#include "vat_codes/vat_code_totals.h"
#include "vat_registers/register_pages.h"

namespace vat_registers {

// The snapshot a register print reads in, declared before anything is read: the VAT code
// table, then the month's lines with their parties' names and their codes' notes
// (ReadMonthLines, whose own snapshot joins this one), all of one moment, and each archive in
// one read transaction. No message is shown until it ends.
class RegisterSnapshot {
public:
    RegisterSnapshot() : snapshot_({core::store::Archive::Chart, core::store::Archive::VatCodes}) {}

private:
    core::store::ReadSnapshot snapshot_;
};

// Reads the lines of the month (1 to 12) of the open year from `vatRegister`, in the order of
// its date index, and hands each to `visit` with the report's name cache: only the month's
// range of the index is read, inside one read snapshot of the register, the chart and the VAT
// codes; and of each line only what the register prints read (the members named in
// ReadMonthLines: the others keep their defaults). The register is opened for the read (a failed open is reported with its open
// position); a failed read is reported as a read of the register at `readPosition`. Answers
// whether the register opened and was read to the month's end.
bool ReadMonthLines(
    core::store::VatRegister vatRegister, int month, int readPosition,
    const std::function<void(const core::store::RegisterLine&, core::store::NameCache&)>& visit);

// The name of the chart entry `partyId` ("" when the chart lacks it, without a message), or
// `description` for a line without a party; looked up once per report through `names`.
QString PartyName(const QString& partyId, const QString& description, core::store::NameCache& names);

// The description of the line's VAT code, looked up by code (once per report, through
// `names`) with the status check (operation 5, archive 9, lookupPosition) for each line. Only
// a code the lookup found adds the line's amounts to its rows of `totals`; a line without a
// code, or with one that the table lacks, has no note.
QString CodeNote(const QString& vatCode, platform::Currency taxable, platform::Currency vat,
                 int lookupPosition, vat_codes::VatCodeTotals& totals,
                 core::store::NameCache& names);

// A line's amounts, each taken to the cent as printed, and the note of its VAT code (CodeNote,
// which adds the amounts to the code's totals).
struct PrintedAmounts {
    platform::Currency taxable;
    platform::Currency vat;
    platform::Currency outside;
    QString note;
    platform::Currency Total() const { return taxable + vat; }
};
PrintedAmounts LineAmounts(const core::store::RegisterLine& line, int lookupPosition,
                           vat_codes::VatCodeTotals& totals, core::store::NameCache& names);

// The columns of a sales or purchase line from column 37 on (its party and continuation
// lines): the taxable amount, the rate, the tax, the total, the note and the amount outside
// VAT. The sales register puts the rate right-aligned after one blank, the purchase register
// left-aligned after two.
// `rateText` is the line's rate as RateTexts prints it.
enum class RateColumn { RightAfterABlank, LeftAfterTwoBlanks };
core::LineText AmountColumns(const PrintedAmounts& amounts, QStringView rateText,
                             RateColumn rateColumn);

// The rate of a line as the registers print it (vat_codes::PrintedRate of the stored rate, ""
// for a rate of 0), worked out once per report for each stored rate text.
class RateTexts {
public:
    QStringView Of(const QString& vatRate);

private:
    std::vector<std::pair<QString, QString>> texts_;  // the few rates of a register
};

// An entry's "N." as printed: five digits at least, with leading zeros ("00042").
QString SequenceNumberText(std::int32_t sequenceNumber);
// The same appended to a line.
void AppendSequenceNumber(core::LineText& line, std::int32_t sequenceNumber);

// The number of the line's document as printed: its number without leading zeros, "" for none.
QString DocumentNumberText(const core::store::RegisterLine& line);

// The closing lines of the list, which the counter leaves out: the rule, "Totale:" after
// `blanks` blanks with the total of the amounts outside VAT (printed also when 0), and 17
// rule characters under it.
void CloseList(RegisterPages& pages, int blanks, platform::Currency outsideTotal);

// The totals by VAT code that close the sales and receipts registers, left out by the counter:
// "T O T A L I", `heading`, the line of each code with totals (by its SummaryLabel), the rule
// of `ruleLength`, the grand totals after 17 blanks and the rule again. `line` writes a label
// and the two totals.
using SummaryLineText = QString (*)(const QString& label, platform::Currency taxable,
                                    platform::Currency vat);
void TotalsByCode(RegisterPages& pages, const vat_codes::VatCodeTotals& totals,
                  const QString& heading, int ruleLength, SummaryLineText line);

// The numbered entries of the sales and purchase registers. Consecutive lines with the same
// number text (invoice number, protocol) form one entry with one "N."; an amount outside VAT
// registration is an entry of its own, closed by a separator; every new number is preceded by
// a separator, except after an entry without a number, which closed itself.
class NumberedEntries {
public:
    // The first entry takes firstSequenceNumber; gapText opens the notice of a jump in the
    // numbering ("Salto fattura dal numero:").
    NumberedEntries(RegisterPages& pages, int firstSequenceNumber, int ruleLength, QString gapText);

    // Whether an archive line of this number opens an entry (its document line and its party
    // line) rather than continuing the last one.
    bool Opens(const QString& number, bool outsideVat) const;
    // One archive line: its entry's lines (or its continuation line), the gap check, then the
    // page-break check. documentLine(sequenceNumber) builds the entry's first line from its
    // "N." (a QString); rowLine is the party line of an entry it opens (Opens), else the
    // continuation line.
    template <class DocumentLine>
    void Add(const QString& number, bool outsideVat, const DocumentLine& documentLine,
             const QString& rowLine) {
        if (Open(number, outsideVat)) pages_.Line(documentLine(sequenceNumber_));
        Close(number, outsideVat, rowLine);
    }
    // Add for a register line numbered by its document: the party line is the party's name
    // (30 from column 7) and `columns` from column 37, the continuation line the columns alone.
    template <class DocumentLine>
    void Add(const core::store::RegisterLine& line, bool outsideVat,
             const DocumentLine& documentLine, const core::LineText& columns,
             core::store::NameCache& names) {
        Add(line.documentId, outsideVat, documentLine, RowLine(line, outsideVat, columns, names));
    }
    // The pages, the last "N." and the gap notices into the model.
    void Finish(RegisterPrintModel& model);

    // The "N." of the last entry (firstSequenceNumber - 1 before the first).
    std::int32_t sequenceNumber() const { return sequenceNumber_; }
    const QStringList& gapNotices() const { return gapNotices_; }

private:
    // The separator before a new number; whether the line opens an entry, whose "N." then
    // follows the last one.
    bool Open(const QString& number, bool outsideVat);
    // The row line, the separator closing an entry outside VAT, the gap check and the
    // page-break check.
    void Close(const QString& number, bool outsideVat, const QString& rowLine);
    QString RowLine(const core::store::RegisterLine& line, bool outsideVat,
                    const core::LineText& columns, core::store::NameCache& names) const;

    RegisterPages& pages_;
    std::int32_t sequenceNumber_;
    QString separator_;
    QString gapText_;
    QString previousNumber_ = QStringLiteral("0");
    double previousValue_ = 0;  // the number previousNumber_ reads
    QStringList gapNotices_;
};

}  // namespace vat_registers
