/*
 * Ties each withholding tax window class to a name in the main window's registry; the string
 * equals the class name, so renaming a class here does not by itself change the name callers use.
 */
#include "withholding_tax/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "withholding_tax/windows/certification_window.h"
#include "withholding_tax/windows/entries_view_window.h"
#include "withholding_tax/windows/entry_cancellation_window.h"
#include "withholding_tax/windows/entry_registration_window.h"
#include "withholding_tax/windows/summary_window.h"

namespace withholding_tax {

void RegisterWindows() {
    main_window::RegisterWindowOf<REGRA>("REGRA");
    main_window::RegisterWindowOf<VISRA>("VISRA");
    main_window::RegisterWindowOf<STARA>("STARA");
    main_window::RegisterWindowOf<STARA2>("STARA2");
    main_window::RegisterWindowOf<ANNRA>("ANNRA");
}

}  // namespace withholding_tax
