/*
 * Binds the ELENCO class to its name, so the main window can open it by that name.
 */
#include "vat_communication/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_communication/windows/communication_window.h"

namespace vat_communication {

void RegisterWindows() { main_window::RegisterWindowOf<ELENCO>("ELENCO"); }

}  // namespace vat_communication
