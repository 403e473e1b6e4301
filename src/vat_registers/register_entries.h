// What the lines of the three VAT registers share: the reading of the month's lines, each as
// the read's row, a line's amounts as printed and the note of its VAT code (its amounts summed
// under the code by RegisterNames), the rates and document numbers as printed, the numbered
// entries of the sales and purchase registers, the closing lines of the list and the totals by
// code.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/report_columns.h"
#include "core/store/read_snapshot.h"
#include "core/store/register_rows.h"
#include "platform/currency.h"
#include "vat_codes/vat_code_totals.h"
#include "vat_registers/register_names.h"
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
// its date index, and hands each to `visit` as the read's row (store::LineRow: its texts as
// stored UTF-8, valid during the visit) with the report's names: only the month's range of
// the index is read, inside one read snapshot of the register, the chart and the VAT codes;
// and of each line only what the register prints read (the members named in ReadMonthLines:
// the others are empty; the line's own description only on a line without a party, where it
// is printed in the party's place). The register is opened for the read (a failed open is reported
// with its open position); a failed read is reported as a read of the register at
// `positions.read`, and a party's chart entry that could not be read (RegisterNames::PartyName)
// at `positions.party`.
// The codes' notes are found in the code table `totals` was made of. The sums of the codes' notes
// (RegisterNames::CodeNote) go into `totals` at the end.
// Sets in `model` whether the register opened and was read to the month's end (registerRead) and
// the lines that no row of the code table took (leftOut).
struct LinePositions {
    int read = 0;
    int party = 0;  // none for a register whose lines name no party
};
void ReadMonthLines(core::store::VatRegister vatRegister, int month, LinePositions positions,
                    vat_codes::VatCodeTotals& totals, RegisterPrintModel& model,
                    const std::function<void(const core::store::LineRow&, RegisterNames&)>& visit);

// A line's amounts, each taken to the cent as printed, and the note of its VAT code
// (RegisterNames::CodeNote, which sums the amounts under the code).
struct PrintedAmounts {
    platform::Currency taxable;
    platform::Currency vat;
    platform::Currency outside;
    QStringView note;
    platform::Currency Total() const { return taxable + vat; }
};
PrintedAmounts LineAmounts(const core::store::LineRow& line, RegisterNames& names);

// The columns of a sales or purchase line from column 37 on (its party and continuation
// lines), appended to the line: the taxable amount, the rate, the tax, the total, the note
// and the amount outside VAT. The sales register puts the rate right-aligned after one blank,
// the purchase register left-aligned after two.
// `rateText` is the line's rate as RateTexts prints it.
enum class RateColumn { RightAfterABlank, LeftAfterTwoBlanks };
void AppendAmountColumns(core::LineText& line, const PrintedAmounts& amounts, QStringView rateText,
                         RateColumn rateColumn);

// The rate of a line as the registers print it (vat_codes::PrintedRate of the stored rate, ""
// for a rate of 0), worked out once per report for each stored rate text.
class RateTexts {
public:
    QStringView Of(std::string_view vatRate);

private:
    std::vector<std::pair<std::string, QString>> texts_;  // the few rates of a register
    std::size_t last_ = 0;                                // the one asked for last
};

// An entry's "N." as printed: five characters at least, zeros before the number ("00042",
// "000-5"), written without a text of its own (a text made and padded for each entry cost 4 %
// of a month's sales register, whose target against raw SQLite it stands near).
class SequenceNumberText {
public:
    explicit SequenceNumberText(std::int32_t sequenceNumber);
    QStringView View() const { return QStringView(digits_ + from_, kSize - from_); }

private:
    static constexpr qsizetype kSize = 16;
    char16_t digits_[kSize];
    qsizetype from_ = kSize;
};

// The number of a line's document (its stored document id) as printed: its number without
// leading zeros, "" for none.
class DocumentNumberText {
public:
    explicit DocumentNumberText(std::string_view documentId);
    QStringView View() const { return other_.isNull() ? QStringView(digits_, size_) : other_; }

private:
    char16_t digits_[16];  // a number of plain digits, as the registers store them
    qsizetype size_ = 0;
    QString other_;  // any other text, read and written back as a number (null: none)
};

// GroupedAmount(amount) right-aligned in `width` characters after a blank when it fills them
// (AppendRightColumnApart), appended to the line; for 0 only the blanks when `emptyWhenZero`
// (GroupedAmountOrEmpty). Written in the line without a text of its own.
void AppendGroupedAmountApart(core::LineText& line, platform::Currency amount, int width,
                              bool emptyWhenZero);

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

// Under the totals, uncounted, the lines they left out (vat_codes::LeftOutPrintLines, at most
// `width` characters each), if any.
void LeftOutLines(RegisterPages& pages, const vat_codes::LeftOutCodes& leftOut, int width);

// The numbered entries of the sales and purchase registers. Consecutive lines with the same
// number text (invoice number, protocol) form one entry with one "N."; an amount outside VAT
// registration is an entry of its own, closed by a separator; every new number is preceded by
// a separator, except after an entry without a number, which closed itself.
class NumberedEntries {
public:
    // The first entry takes firstSequenceNumber; gapText opens the notice of a jump in the
    // numbering ("Salto fattura dal numero:").
    NumberedEntries(RegisterPages& pages, int firstSequenceNumber, int ruleLength, QString gapText);

    // One register line, numbered by its document id: the entry's document line when the
    // line opens one (documentLine(sequenceNumber) builds it from its "N.", a LineText), then
    // the line's row: for a line that opens an entry, the party's name (or the line's own
    // description when it names none, 30 from column 7), else 36 blanks; then what
    // `columns(LineText&)` appends from column 37 on. Then the gap check and the page-break
    // check.
    template <class DocumentLine, class Columns>
    void Add(const core::store::LineRow& line, bool outsideVat, const DocumentLine& documentLine,
             const Columns& columns, RegisterNames& names) {
        // The line's number against the last line's, compared once for all that follows.
        const bool sameNumber = previousNumber_ == line.documentId;
        const bool opens = outsideVat || !sameNumber;
        core::LineText row;
        AppendRowHead(row, line, opens, names);
        columns(row);
        Open(sameNumber, opens);
        if (opens) pages_.Line(documentLine(sequenceNumber_));
        Close(line.documentId, sameNumber, outsideVat, row);
    }
    // The pages, the last "N." and the gap notices into the model.
    void Finish(RegisterPrintModel& model);

    // The "N." of the last entry (firstSequenceNumber - 1 before the first).
    std::int32_t sequenceNumber() const { return sequenceNumber_; }
    const QStringList& gapNotices() const { return gapNotices_; }

private:
    // For a line whose number is the last line's or not (sameNumber), and that opens an entry
    // (its document line and its party line) or continues the last one: the separator before
    // a new number, and the "N." of an entry opened, which follows the last one.
    void Open(bool sameNumber, bool opens);
    // The row line, the separator closing an entry outside VAT, the gap check and the
    // page-break check.
    void Close(std::string_view number, bool sameNumber, bool outsideVat,
               const core::LineText& rowLine);
    // The row's first 36 columns: the party's name from column 7 on an entry's first line.
    static void AppendRowHead(core::LineText& row, const core::store::LineRow& line, bool opens,
                              RegisterNames& names);

    RegisterPages& pages_;
    std::int32_t sequenceNumber_;
    QString separator_;
    QString gapText_;
    std::string previousNumber_ = "0";
    double previousValue_ = 0;  // the number previousNumber_ reads
    QStringList gapNotices_;
};

}  // namespace vat_registers
