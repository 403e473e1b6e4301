/*
 * Registers the register windows by type and name, leaving how each is built to the
 * RegisterWindowOf template.
 */
#include "vat_registers/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_registers/register_print_window.h"

namespace vatregisters {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<STRIV>("STRIV");
    mainwindow::RegisterWindowOf<STRIA>("STRIA");
    mainwindow::RegisterWindowOf<STRIC>("STRIC");
}

}  // namespace vatregisters
