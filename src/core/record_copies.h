// The copies of a read record into the write record of the same archive, made before a
// rewrite (write mode 2), so that the rewrite changes only the fields the caller sets after
// the copy. Each copies the fields its record's rewriters rely on, field by field; a field
// not copied keeps what the write record held.
#pragma once

namespace core {

// "pc": every field but the six reserved amounts (fields 20 to 25, always 0).
void CopyChartEntryReadBuffer();
// "cc": every field.
void CopyBankAccountReadBuffer();
// "sd": fields 1 to 9 (fields 10 to 13 are never set).
void CopyCustomerDeadlineReadBuffer();
// "sf": fields 1 to 9 (field 10 is never set).
void CopySupplierDeadlineReadBuffer();
// "ba": every field, the whole depreciation plan included.
void CopyAssetReadBuffer();

}  // namespace core
