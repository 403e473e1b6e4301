/*
 * Computes one fee's withheld tax and payment; the payment subtracts the tax already rounded, so
 * the two add up to the whole fee.
 */
#include "withholding_tax/computation.h"

namespace withholding_tax {

Withholding ComputeWithholding(double taxable, double rate, double notSubject) {
    using platform::Currency;
    Withholding w;
    // With 1000,03 at 20 percent, 200,006 becomes 200,01, and with nothing else due 800,02 is
    // paid.
    w.withheld = Currency::FromDouble(rate * taxable / 100.0).RoundHalfUpToCent();
    w.paid = Currency::FromDouble(taxable) + Currency::FromDouble(notSubject) - w.withheld;
    return w;
}

}  // namespace withholding_tax
