// The two VAT computations of a receipts row: the VAT of a taxable amount, and the split of a
// gross amount into taxable amount and VAT. Both work in the four-decimal currency type and
// give whole cents.
#pragma once

#include "platform/currency.h"

namespace receipts_payments {

// The VAT of `taxable` at `rate` percent: the product taken to four decimals, then rounded half
// up to the cent (Int((p + 0.005) * 100) / 100).
platform::Currency ComputeReceiptsRowVat(double taxable, double rate);

struct GrossSplit {
    platform::Currency taxable;
    platform::Currency vat;
};

// The taxable amount and VAT contained in `gross` at `rate` percent; they always add up to the
// gross. The net is the gross divided by (1 + rate/100) rounded half up to the cent; when the
// VAT computed from that net would make the sum exceed the gross by exactly one cent, the VAT
// so computed is kept and the taxable amount gives up the cent.
GrossSplit SplitReceiptsGrossAmount(double gross, double rate);

}  // namespace receipts_payments
