// The creation of the bank and cash, fixed-asset and withholding archives when they are
// missing (store::OpenArchives calls them before it opens those archives).
#pragma once

namespace core::store {

// Creates whichever of "cc" and "cx" of the company and year is missing: a new "cx" with the
// counter "mcc" at 0, a new "cc" with the cash account "99999" "Cassa contante". A "cc" that
// exists without the cash account (its creation stopped before writing it) gets it; anything
// else that exists is left as it is. A failed write is reported. Needs the counters open.
void CreateBankCashArchives();
// Creates whichever of the company's "ba" and the year's "ra" is missing, with its counter
// ("ba" or "mra") at 0. Needs the counters open.
void EnsureAssetFiles();

}  // namespace core::store
