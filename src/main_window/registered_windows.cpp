/*
 * Hands the window registry a factory for each core window, default-constructed and taking no
 * argument; no window is built here.
 */
#include "main_window/registered_windows.h"

#include "core/windows/about_windows.h"
#include "core/windows/password_windows.h"
#include "core/windows/sheet_numbering_window.h"
#include "main_window/window_registry.h"

namespace main_window {

void RegisterWindows() {
    RegisterWindowOf<core::ABOUT>("ABOUT");
    RegisterWindowOf<core::PASSW>("PASSW");
    RegisterWindowOf<core::NUMERAZ>("NUMERAZ");
}

}  // namespace main_window
