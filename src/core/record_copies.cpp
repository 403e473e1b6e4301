/*
 * Fills an archive's write buffer from its read buffer, either whole by struct assignment or by
 * chosen positions in the record's Tie(), whose order is the layout order.
 */
#include "core/record_copies.h"

#include <tuple>
#include <utility>

#include "core/archives.h"

namespace core {

namespace {

// Copies the fields at the given positions (0 is field 1) of one record into another.
template <class R, std::size_t... I>
void CopyFields(const R& from, R& to, std::index_sequence<I...>) {
    const auto source = R::Tie(from);
    // Tie() gives a tuple of references, so assigning to its elements writes into `to` itself.
    auto target = R::Tie(to);
    ((std::get<I>(target) = std::get<I>(source)), ...);
}

}  // namespace

// Positions count from 0: 18 is birthProvince (field 19), 25 is mobile (field 26).
void CopyChartEntryReadBuffer() {
    // Fields 1 to 19 and 26.
    CopyFields(gChartEntryReadBuffer, gChartEntryWriteBuffer,
               std::index_sequence<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                   18, 25>{});
}

void CopyBankAccountReadBuffer() { gBankAccountWriteBuffer = gBankAccountReadBuffer; }

void CopyCustomerDeadlineReadBuffer() {
    CopyFields(gCustomerDeadlineReadBuffer, gCustomerDeadlineWriteBuffer,
               std::make_index_sequence<9>{});
}

void CopySupplierDeadlineReadBuffer() {
    CopyFields(gSupplierDeadlineReadBuffer, gSupplierDeadlineWriteBuffer,
               std::make_index_sequence<9>{});
}

void CopyAssetReadBuffer() { gFixedAssetWriteBuffer = gFixedAssetReadBuffer; }

}  // namespace core
