// Registers the windows of the receipts, amounts outside VAT, registration browsers and
// payments by name.
#pragma once

namespace receipts {

void RegisterWindows();

}  // namespace receipts
