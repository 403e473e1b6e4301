/*
 * Gives the window registry three names, each with a factory that builds a new window at every
 * call and hands back the bare pointer.
 */
#include "vat_settlement/settlement_windows.h"

#include "main_window/window_registry.h"
#include "vat_settlement/liqiva1.h"
#include "vat_settlement/settlement_window.h"

namespace vatsettlement {

void RegisterWindows() {
    mainwindow::RegisterWindow(QStringLiteral("LIQIVA"), [] { return new LIQIVA; });
    mainwindow::RegisterWindow(QStringLiteral("LIQIVAXX"), [] { return new LIQIVAXX; });
    mainwindow::RegisterWindow(QStringLiteral("LIQIVA1"), [] { return new LIQIVA1; });
}

}  // namespace vatsettlement
