// One read of a VAT register as a report makes it, as store::ReadRegisterRows takes it
// (register_rows.h): the register opened for the read, one read snapshot of it and of the
// archives the report looks its names up in, the lines of a range in one of the register's
// orders (and, when given, of a period of its date index too) with only the fields named, and a
// failed read reported as a read of the register at the report's position. (A read of a period
// that needs none of this goes through ForEachLine, vat_registers.h.)
//
//   static const store::LineFields kFields(&RegisterLine::vatCode, &RegisterLine::taxable);
//   const store::RegisterReadEnd end = store::ReadRegisterRows(
//       {.vatRegister = VatRegister::Sales, .range = store::MonthPeriod(gYear, 6),
//        .fields = &kFields, .lookups = {Archive::VatCodes}, .readPosition = 1029},
//       [&](const store::LineRow& line) { ... });
//
// A failed open is reported by the open (with its open position) and the register is not
// read. The status checks made while the snapshot lives (the read's, and those of the visit's
// lookups) are shown once it has ended (ReadSnapshot).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/store/vat_registers.h"

namespace core::store {

struct RegisterRead {
    VatRegister vatRegister = VatRegister::Sales;
    LineOrder order = LineOrder::Date;
    KeyRange range{};                  // on the order's index; empty: every line
    std::optional<KeyRange> period{};  // the date index keys the lines lie in as well (with fields)
    const LineFields* fields = nullptr;  // what the visit reads; null: every field
    std::vector<Archive> lookups{};      // read in the same snapshot as the register
    // Where a failed read is reported; none: the caller hears of it by the answer alone.
    std::optional<int> readPosition{};
    // With `period`: when the period holds fewer of the register's lines than `range`, or no
    // more than twice as many when `range` holds many (a thousand and more: at worst twice the
    // lines, for a choice that passes over half the keys; each looked at on its index alone
    // before the read), the period is read on the date index instead, keeping to the lines of
    // `range` on the order's index (in date order). Given, it is told which, before any line.
    bool* byDate = nullptr;
    // With `byDate`: told, before any line, the most lines the visit can be given, as the
    // counts of the choice showed it (a caller that keeps the lines makes room for them once),
    // or -1 when the counts failed before giving one.
    std::int64_t* linesAtMost = nullptr;
    // The read passes over the whole register (a year read whole): the pages that the
    // connections kept warm hold for the reports before are given back first
    // (isam::ReleaseKeptPages), and so is the room the reports' lists kept
    // (platform::ReleaseKeptRoom), so that they do not stay beside the register's own.
    bool wholeRegister = false;
    // The line's own description is read only for a line without a party (an empty partyCode,
    // named among the fields), where a report prints it in the party's place: a line with a
    // party has an empty description. A register without parties (receipts) reads it always.
    bool descriptionOnlyWithoutParty = false;
};

// How a read ended.
enum class RegisterReadEnd {
    NotOpened,  // the open failed (reported by it)
    Failed,     // a read failed
    Read,       // the range was read to its end, or the visit stopped it
};

namespace detail {
// The open, the snapshot, the choice of order and the report of a read around `scan`, which
// reads the lines of `range` in `order` (keeping to `also` when given) and answers its status.
using RegisterScan =
    std::function<int(LineOrder order, const KeyRange& range, const AlsoInRange* also)>;
RegisterReadEnd ReadRegisterWith(const RegisterRead& read, const RegisterScan& scan);
}  // namespace detail

}  // namespace core::store
