/*
 * Registers ABOUT, PASSW and NUMERAZ under the names that keys "z1", "v2" and "v4" look up, each
 * with a factory that builds a new window per call.
 */
#include "main_window/core_windows.h"

#include "main_window/window_registry.h"
#include "core/about_windows.h"
#include "core/numeraz.h"
#include "core/password_windows.h"

namespace mainwindow {

void RegisterCoreWindows() {
    RegisterWindow(QStringLiteral("ABOUT"), [] { return new core::ABOUT; });
    RegisterWindow(QStringLiteral("PASSW"), [] { return new core::PASSW; });
    RegisterWindow(QStringLiteral("NUMERAZ"), [] { return new core::NUMERAZ; });
}

}  // namespace mainwindow
