// The windows of the VAT settlement, registered with the main window's dispatch.
#pragma once

namespace vat_settlement {

// LIQIVA, LIQIVAXX and LIQIVA1.
void RegisterWindows();

}  // namespace vat_settlement
