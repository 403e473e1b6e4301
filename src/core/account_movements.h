// The sum of an account's movements over the three VAT registers of the company and year.
#pragma once

#include <QString>

namespace core {

// The five-digit id of a chart entry handed to SumAccountMovements.
extern QString gSharedKey;
// The sum that SumAccountMovements leaves.
extern double gAccountTotal;

// Sums the taxable amounts and the amounts outside VAT of every line of the purchases ("ia"),
// sales ("iv") and receipts ("ic") registers whose account is gSharedKey into gAccountTotal.
// VAT amounts are not part of the sum. Each register is opened and closed through its open
// and close procedures, which report their failures.
void SumAccountMovements();

}  // namespace core
