/*
 * Registers the settlement windows LIQIVA, LIQIVAXX and LIQIVA1 with the main window's registry,
 * each under its own class name.
 */
#include "vat_settlement/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_settlement/annual_settlement_window.h"
#include "vat_settlement/settlement_window.h"

namespace vatsettlement {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<LIQIVA>("LIQIVA");
    mainwindow::RegisterWindowOf<LIQIVAXX>("LIQIVAXX");
    mainwindow::RegisterWindowOf<LIQIVA1>("LIQIVA1");
}

}  // namespace vatsettlement
