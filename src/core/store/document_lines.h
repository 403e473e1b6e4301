// The document lines "tt": the rows of a registration as they were typed (the account's
// description, the taxable amount, the VAT code and the VAT amount as texts), each added under
// a key drawn from "dati" and read back on the registration-number index.
//
//   const store::Added added = store::AddDocumentLine({number, account, taxable, code, vat});
//   store::ForEachInRange<DocumentLineRecord>(DocumentLineRecord::kRegistrationNumberIndex,
//                                             store::KeyRange::Prefix(number), visit);
#pragma once

#include "core/records/vat_row_records.h"
#include "core/store/drawn_keys.h"

namespace core::store {

// The counter, key form and default positions of a new document line (228, 229, 229).
DrawnKeySpec DocumentLineKeys();

// Adds the line under a key drawn from "dati", inside the caller's batch over "pr" and "tt",
// under the lock of "dati"; the draws and the add report at the positions given (by default
// DocumentLineKeys()'s; an add position of 0 takes the counter's write position).
Added AddDocumentLine(const DocumentLineRecord& line);
Added AddDocumentLine(const DocumentLineRecord& line, const StorePositions& at);

}  // namespace core::store
