/*
 * Ties window names to factories in the main window's registry, so that a window can be created
 * from its name alone.
 */
#include "receipts_payments/receipts_windows.h"

#include "main_window/window_registry.h"
#include "receipts_payments/outside_vat_window.h"
#include "receipts_payments/receipts_window.h"
#include "receipts_payments/registration_browser.h"
#include "receipts_payments/regpf.h"

namespace receipts {

namespace {
template <class Window>
void Register(const char* name) {
    // The factory captures nothing and builds a new, default-constructed window on each call.
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterWindows() {
    Register<mcco>("mcco");
    Register<mcco2>("mcco2");
    Register<mcyy>("mcyy");
    Register<mcyy2>("mcyy2");
    Register<VISREG>("VISREG");
    Register<ANN>("ANN");
    Register<REGPF>("REGPF");
}

}  // namespace receipts
