// The windows of the VAT codes and balances, registered with the main window's dispatch.
#pragma once

namespace vatcodes {

// rtiva, vistiva, VIVA, REGCRED, varsi and RIEPCORR.
void RegisterWindows();

}  // namespace vatcodes
