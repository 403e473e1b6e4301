/*
 * Ties each register print window class to its registered name, the same text its kind entry sets
 * as object name.
 */
#include "vat_registers/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_registers/windows/register_print_window.h"

namespace vat_registers {

void RegisterWindows() {
    main_window::RegisterWindowOf<STRIV>("STRIV");
    main_window::RegisterWindowOf<STRIA>("STRIA");
    main_window::RegisterWindowOf<STRIC>("STRIC");
}

}  // namespace vat_registers
