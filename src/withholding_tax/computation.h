// The withholding of one fee: the tax withheld from the amount subject to withholding at a
// rate, and the amount paid to the supplier, in the four-decimal currency type.
//
//   const Withholding w = ComputeWithholding(taxable, rate, notSubject);
//   w.withheld   // rate × taxable / 100 to the ten-thousandth, then half a cent up
//   w.paid       // taxable + not subject − withheld
#pragma once

#include "platform/currency.h"

namespace withholding_tax {

struct Withholding {
    platform::Currency withheld;
    platform::Currency paid;
};

// x = rate × taxable / 100 in double precision, taken to the nearest ten-thousandth (ties to
// even); withheld = Int((x + 0,005) × 100) / 100 (RoundHalfUpToCent); paid = taxable + not
// subject − withheld, each amount taken to the nearest ten-thousandth before it is added.
Withholding ComputeWithholding(double taxable, double rate, double notSubject);

}  // namespace withholding_tax
