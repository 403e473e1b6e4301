// A read of a VAT register that hands each line to the visit as the read's row holds it: its
// texts as views of their stored UTF-8 bytes, its numbers as stored; no record is decoded and
// no QString made per line. For a report over many lines that keeps few of their texts (it
// prints them, sums them, compares them). It reads as a RegisterRead (register_read.h) says: the
// register opened for the read, one read snapshot of it and of the lookups, the range in its order
// (and the period of the date index too, by date when asked to and shorter), only the fields named,
// and a failed read reported at the read position.
//
//   using L = store::RegisterLine;
//   static const store::LineFields kFields(&L::accountId, &L::taxable);
//   const store::RegisterReadEnd end = store::ReadRegisterRows(
//       {.vatRegister = VatRegister::Sales, .range = store::MonthPeriod(gYear, 6),
//        .fields = &kFields, .lookups = {Archive::Chart}, .readPosition = 1029},
//       [&](const store::LineRow& line) { byAccount[std::string(line.accountId)] += line.taxable;
//       });
//
// The line a visit sees, and every view in it, lives until the visit returns (the texts are
// held in buffers the read reuses from line to line): copy what is kept. Fields are named by
// the members of RegisterLine (LineFields; none: every field) and fill the members of LineRow
// of the same names; only the fields named are read and taken from the row, so a member not
// named is empty or zero, even the one of the index the read follows (name it to have it).
// Naming dateKey or orderKey fills both. The visit runs after each line's read, free to read
// other archives; it answers nothing, or false to stop the read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/store/register_read.h"
#include "core/store/vat_registers.h"

namespace core::store {

// A register line as the read found it, in the terms of RegisterLine: its texts are the stored
// UTF-8 (the same texts are the same bytes).
struct LineRow {
    std::string_view month;             // "01".."12"
    std::string_view orderKey;          // the date index's value
    std::string_view dateKey;           // "yyyymmdd": the head of orderKey (receipts: all of it)
    std::string_view registrationDate;  // "dd/mm/yyyy" (receipts: made from the date key)
    std::string_view documentId;        // the protocol, a sale's number; "" on receipts
    std::string_view documentNumber;
    std::string_view documentDate;
    std::string_view partyCode;
    std::string_view description;
    double taxable = 0;
    std::string_view vatCode;
    std::string_view vatRate;  // as stored: " 22"
    double vat = 0;
    double outsideVat = 0;
    std::string_view accountId;
    std::string_view registrationNumber;
    double withoutLineAccounts = 0;
    double earlierYearCreditNote = 0;
};

using LineRowVisit = std::function<bool(const LineRow& line)>;

namespace detail {
RegisterReadEnd ReadRegisterRows(const RegisterRead& read, const LineRowVisit& visit);
}

// `visit` answers nothing, or false to stop.
template <class Visit>
RegisterReadEnd ReadRegisterRows(const RegisterRead& read, Visit&& visit) {
    return detail::ReadRegisterRows(read, [&visit](const LineRow& line) {
        if constexpr (std::is_void_v<std::invoke_result_t<Visit&, const LineRow&>>)
            return visit(line), true;
        else
            return static_cast<bool>(visit(line));
    });
}

// The line's key in its register's date index as DateOrderKey (vat_registers.h) gives it.
std::string DateOrderKey(VatRegister vatRegister, const LineRow& line);

}  // namespace core::store
