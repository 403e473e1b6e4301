#include "main_window/registered_windows.h"

#include "main_window/window_registry.h"
#include "core/about_windows.h"
#include "core/sheet_numbering_window.h"
#include "core/password_windows.h"

namespace mainwindow {

void RegisterWindows() {
    RegisterWindowOf<core::ABOUT>("ABOUT");
    RegisterWindowOf<core::PASSW>("PASSW");
    RegisterWindowOf<core::NUMERAZ>("NUMERAZ");
}

}  // namespace mainwindow
