/*
 * Ties three window names to their classes in the main window's registry; a name can be opened
 * only after RegisterWindows() has run.
 */
#include "vat_settlement/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_settlement/windows/annual_settlement_window.h"
#include "vat_settlement/windows/settlement_window.h"

namespace vat_settlement {

void RegisterWindows() {
    main_window::RegisterWindowOf<LIQIVA>("LIQIVA");
    main_window::RegisterWindowOf<LIQIVAXX>("LIQIVAXX");
    main_window::RegisterWindowOf<LIQIVA1>("LIQIVA1");
}

}  // namespace vat_settlement
