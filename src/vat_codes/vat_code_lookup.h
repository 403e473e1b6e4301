// How a VAT code that a register line holds or a user typed is found in the VAT code table
// "civa": among the table's 25 rows read by id (ReadVatCodeTable), by the one rule of a code
// (core::SameVatCode: the texts trimmed, letter case aside; core::IsEmptyVatCode: blanks alone are
// the empty code, which no row holds). The settlements, the register prints, the VAT situation
// and the VAT communication find a line's code here, and the document and receipts entry
// windows and their saves a typed code, so that a code is in the table for all of them or for
// none. The archive's code index is not asked: its key keeps a code's blanks and only its first
// characters, and would take " 22" for another code than "22" and "22X" for the same.
//
//   VatCodeLookup codes(ReadVatCodeTable(777));
//   if (const core::VatCodeRecord* code = codes.Find(line.vatCode)) ... code->rate ...
//   for (RowSet rows = codes.Rows(line.vatCode); rows != 0; rows &= rows - 1) ...
//   if (const auto code = FindVatCode(codiva->text())) ...      // a code typed at entry
//   else if (store::ReportIfFailed(code, kArchiveVatCodes, 1234)) ...   // the table not read
#pragma once

#include <QString>
#include <cstdint>

#include "core/records/vat_code_record.h"
#include "core/text_memo.h"
#include "vat_codes/vat_code_table.h"

namespace vat_codes {

class VatCodeLookup {
public:
    using RowSet = std::uint32_t;  // bit i: row i of the table
    static_assert(core::kVatCodeRows <= 32);

    // Every row empty: no code is found.
    VatCodeLookup() = default;
    // `status`: that of the table's read (ReadVatCodeRows), kOk when it was read.
    explicit VatCodeLookup(const VatCodeRows& table, int status = isam::kOk)
        : table_(table), status_(status) {}

    // The status of the first row of the table that could not be read, kOk when every row was
    // read (or is not there). While it failed, a code not found may be one the table holds:
    // its caller tells the status (core::store::ReportIfFailed) and stops.
    int status() const { return status_; }
    bool failed() const { return status_ != isam::kOk && status_ != isam::kNotFound; }

    // Every row whose code is `code` (0 for an empty code or one the table lacks), worked out
    // once per code text.
    RowSet Rows(const QString& code);
    // The first row whose code is `code`, or null.
    const core::VatCodeRecord* Find(const QString& code);

    const VatCodeRows& table() const { return table_; }

private:
    VatCodeRows table_;
    int status_ = isam::kOk;
    core::TextMemo<RowSet> matches_;
};

// The table as it stands now, for the codes a user typed: read with no status check, as the
// entry windows and their saves look a code up (ReadVatCodeRows), its status kept (status(),
// failed()) for the caller to tell. A save reads it once for all its rows.
VatCodeLookup ReadTypedCodeLookup();

// The row whose code is `code` in the table as it stands now; kNotFound for the empty code or a
// code the table lacks, the status of the table's read when it could not be read (failed()).
// The check of a code typed at entry.
core::store::Found<core::VatCodeRecord> FindVatCode(const QString& code);

}  // namespace vat_codes
