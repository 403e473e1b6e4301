// Changes to the VAT balances record "1" of the year's "si": the balance a period carries
// to the next (field 1 to 12) and the previous year's credit (field 13).
#pragma once

namespace vatcodes {

// The archive-check positions of one change.
struct BalanceChangePositions {
    int read;
    int write;
    bool flush;  // flush the archive after the rewrite
};
inline constexpr BalanceChangePositions kPreviousYearCreditPositions{446, 448, true};
inline constexpr BalanceChangePositions kSettlementBalancePositions{994, 1000, false};

// Reads record "1", sets field 1 to 13 to the amount and rewrites the record; the other
// twelve fields are written back as they were read. A failed read is reported through the
// archive status check and nothing is written: the answer is then false. A failed rewrite
// is reported the same way and answers true (the change was attempted).
bool ChangeVatBalanceField(int field, double amount, const BalanceChangePositions& positions);

}  // namespace vatcodes
