// The window of the VAT transactions communication, registered by name with the main
// window's dispatch: ELENCO (menu key "e12"). Its manual entry windows ELENCO2 to ELENCO4 are
// opened by ELENCO itself, for its own lists.
#pragma once

namespace vat_communication {

void RegisterWindows();

}  // namespace vat_communication
