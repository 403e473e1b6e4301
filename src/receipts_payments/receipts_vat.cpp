/*
 * Computes in Currency to keep cents exact, except for the net, which is rounded in double first.
 */
#include "receipts_payments/receipts_vat.h"

#include <cmath>

namespace receipts_payments {

using platform::Currency;

Currency ComputeReceiptsRowVat(double taxable, double rate) {
    return Currency::FromDouble(taxable).PercentOf(rate).RoundHalfUpToCent();
}

GrossSplit SplitReceiptsGrossAmount(double gross, double rate) {
    const Currency g = Currency::FromDouble(gross);
    const double net = std::floor((gross / (rate / 100 + 1) + 0.005) * 100) / 100;
    const Currency n = Currency::FromDouble(net);
    GrossSplit split{n, g - n};
    const Currency v = ComputeReceiptsRowVat(net, rate);
    // Gross 0.08 at 22%: net 0.07, VAT 0.0154 rounded to 0.02, sum 0.09, so the split becomes 0.06
    // and 0.02.
    if (n + v - g == Currency::FromCents(1)) split = {g - v, v};
    return split;
}

}  // namespace receipts_payments
