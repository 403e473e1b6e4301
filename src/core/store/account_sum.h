// The sum of an account's movements over the three VAT registers of the company and year.
//
//   const platform::Currency total =
//       store::SumAccount(id, {.purchases = 101, .sales = 102, .receipts = 103});
#pragma once

#include <QString>

#include "platform/currency.h"

namespace core::store {

// The taxable amounts and the amounts outside VAT of every line of the purchases ("ia"),
// sales ("iv") and receipts ("ic") registers whose account is `accountId`, read on each
// register's account index (only that account's lines). VAT amounts are not part of the sum.
// Each register is opened and closed for the sum (a failed open is reported by its
// procedure, and that register adds nothing); a failed read of a register is reported at its
// position, and the lines read before it count. Summed in the money type: a sum that leaves it
// is the out-of-range amount (the caller's platform::AmountRangeWatch sees it).
struct AccountSumPositions {
    int purchases = 0;
    int sales = 0;
    int receipts = 0;
};
platform::Currency SumAccount(const QString& accountId, const AccountSumPositions& positions);

}  // namespace core::store
