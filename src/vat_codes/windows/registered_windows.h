// The windows of the VAT codes and balances, registered with the main window's dispatch.
#pragma once

namespace vat_codes {

// rtiva, vistiva, VIVA, REGCRED, varsi and RIEPCORR.
void RegisterWindows();

}  // namespace vat_codes
