// Registers the windows of the receipts, amounts outside VAT, registration browsers and
// payments by name.
#pragma once

namespace receipts_payments {

void RegisterWindows();

}  // namespace receipts_payments
