// Changes to the VAT balances record "1" of the year's "si": the balance a period carries
// to the next (field 1 to 12) and the previous year's credit (field 13).
#pragma once

namespace vat_codes {

// The archive-check positions of one change.
struct BalanceChangePositions {
    int read;
    int write;
    bool flush;  // flush the archive after the rewrite
};
inline constexpr BalanceChangePositions kPreviousYearCreditPositions{446, 448, true};
inline constexpr BalanceChangePositions kSettlementBalancePositions{994, 1000, false};

enum class BalanceChange {
    NotRead,     // the record could not be read (or the archive not opened): nothing written
    NotWritten,  // read, but the rewrite failed, or the amount is beyond the domain of a
                 // balance (core/value_domains.h), refused: the record is as it was
    Written,
};

// Changes one field of record "1" in one batch on "si": reads the record again, sets field
// 1 to 13 to the amount and rewrites it, so that the other twelve fields keep what they hold
// at that moment (another window's change included). A failure - a batch that cannot start
// because another workstation keeps the archive busy, the read, the rewrite or the commit -
// leaves the record as it was and is reported through the archive status check once the
// batch has ended (the busy start and the read at the read position, the rest at the write
// position).
BalanceChange ChangeVatBalanceField(int field, double amount,
                                    const BalanceChangePositions& positions);

}  // namespace vat_codes
