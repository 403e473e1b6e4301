/*
 * Makes ELENCO known to the main window's registry under the text "ELENCO".
 */
#include "vat_communication/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_communication/communication_window.h"

namespace vatcomm {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<ELENCO>("ELENCO");
}

}  // namespace vatcomm
