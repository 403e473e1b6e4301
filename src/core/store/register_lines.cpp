/*
 * Turns the register into a record type for finds, or an archive for deletes, so callers need only
 * RegisterLine.
 */
#include "core/store/register_lines.h"

namespace core::store {

namespace {

template <class Row>
Found<RegisterLine> FindLineOf(const QString& id) {
    const Found<Row> row = FindId<Row>(id);
    Found<RegisterLine> found;
    found.status = row.status;
    found.id = row.id;
    found.key = row.key;
    // With no row found, the record stays empty and the status tells why.
    if (row) {
        found.record = LineOf(*row);
        found.record->id = row.id;
    }
    return found;
}

}  // namespace

Found<RegisterLine> FindLine(VatRegister vatRegister, const QString& id) {
    switch (vatRegister) {
        case VatRegister::Purchases: return FindLineOf<PurchaseVatRowRecord>(id);
        case VatRegister::Sales: return FindLineOf<SalesVatRowRecord>(id);
        // Leaves the switch for the final return, so every path returns a value.
        case VatRegister::Receipts: break;
    }
    return FindLineOf<ReceiptsVatRowRecord>(id);
}

int RemoveLine(VatRegister vatRegister, const QString& id) {
    return DeleteRecord(Handle(RegisterArchive(vatRegister)), id);
}

}  // namespace core::store
