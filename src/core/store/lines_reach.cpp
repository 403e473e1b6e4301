/*
 * Turns a register and a line order into a session handle and an index filter, and has the library
 * tell whether the range reaches the count; the look's status is both kept and returned.
 */
#include "core/store/lines_reach.h"

#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "core/store/last_status.h"
#include "core/store/range_scan.h"
#include "isam/key_count.h"

namespace core::store {

namespace {

std::int32_t RegisterHandle(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases:
            return SessionHandle<PurchaseVatRowRecord>();
        case VatRegister::Sales:
            return SessionHandle<SalesVatRowRecord>();
        case VatRegister::Receipts:
            // Receipts leaves the switch for the return below, which gives every path a handle.
            break;
    }
    return SessionHandle<ReceiptsVatRowRecord>();
}

}  // namespace

int LinesReach(VatRegister vatRegister, LineOrder order, const KeyRange& range, std::int64_t count,
               bool& reaches) {
    const isam::KeyFilter filter = detail::FilterOf(IndexOf(vatRegister, order), range);
    const int status = VmxCountReaches(RegisterHandle(vatRegister), filter, count, reaches);
    KeepLastStatus(status);
    return status;
}

}  // namespace core::store
