// The 25 rows of the VAT code table "civa" as its windows read and write them.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/records/vat_code_record.h"
#include "core/store/finds.h"

namespace vat_codes {

using VatCodeRows = std::array<core::VatCodeRecord, core::kVatCodeRows>;

// The status-check position of each row's read, row 0 to 24.
using VatCodeReadPositions = std::array<int, core::kVatCodeRows>;

// Reads the rows "0", "01" to "24" one by one, checking each read
// at its position (firstPosition + row with the second form). A row that cannot be read
// comes back empty, and sets *failed when given; the table's first failed read is told, not
// each row's again (another workstation holding the table fails them all alike).
VatCodeRows ReadVatCodeTable(const VatCodeReadPositions& positions, bool* failed = nullptr);
VatCodeRows ReadVatCodeTable(int firstPosition);
// The same rows, checked as ReadVatCodeTable checks them, with the status of the first row
// that could not be read (kOk when every row was read or is not there), told already: a
// caller whose figures would take a table that could not be read for one lacking its codes
// stops on failed().
core::store::Answer<VatCodeRows> ReadCheckedVatCodeRows(const VatCodeReadPositions& positions);
// The same rows with no status check, and the status of the first row that could not be read
// (kOk when every row was read or is not there): a table that could not be read is no table
// lacking a code, and its caller tells the status (core::store::ReportIfFailed). For the
// lookups of a typed code (vat_code_lookup.h).
core::store::Answer<VatCodeRows> ReadVatCodeRows();

// The first row, from 0 to 24, whose non-empty code is typed in more than one row, codes
// compared in upper case, and the number of rows holding it.
struct DuplicateCode {
    int row = 0;
    int count = 0;
};
std::optional<DuplicateCode> FindDuplicateCode(
    const std::array<QString, core::kVatCodeRows>& codes);

// "Il codice 22 è stato inserito  2 volte".
QString DuplicateCodeMessage(const QString& code, int count);

// What a save of the table answers.
struct VatCodeTableSave {
    bool saved = false;
    std::optional<DuplicateCode> duplicate;  // the refusal of a code typed in several rows
};

// Writes the 25 rows under their ids, each stored whatever it holds (its `reserved` as 0), in
// one batch: the table is all new or all as it was. Rows with a code typed in more than one
// row are refused and nothing is written; so are a rate beyond 0 to 99 and a non-deductible
// percentage beyond 0 to 100 (core/value_domains.h, told). A failed write or commit is reported by
// the status check (position 139 + row, the commit at 138) once the batch is ended.
VatCodeTableSave SaveVatCodeRows(const VatCodeRows& rows);

}  // namespace vat_codes
