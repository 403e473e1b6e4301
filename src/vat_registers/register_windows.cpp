/*
 * Registers a factory under each register window's name; a window is built with new when its
 * factory runs, not at registration.
 */
#include "vat_registers/register_windows.h"

#include "main_window/window_registry.h"
#include "vat_registers/register_print_window.h"

namespace vatregisters {

void RegisterWindows() {
    mainwindow::RegisterWindow(QStringLiteral("STRIV"), [] { return new STRIV; });
    mainwindow::RegisterWindow(QStringLiteral("STRIA"), [] { return new STRIA; });
    mainwindow::RegisterWindow(QStringLiteral("STRIC"), [] { return new STRIC; });
}

}  // namespace vatregisters
