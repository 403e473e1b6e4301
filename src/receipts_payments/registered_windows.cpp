/*
 * Enters the windows in the main window's registry by name, two of them together with the type of
 * what they revise.
 */
#include "receipts_payments/registered_windows.h"

#include "main_window/window_registry.h"
#include "receipts_payments/outside_vat_window.h"
#include "receipts_payments/payment_window.h"
#include "receipts_payments/receipts_window.h"
#include "receipts_payments/registration_browser.h"

namespace receipts {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<mcco>("mcco");
    // A revision window names a second type, the registration it is to open on; the others take
    // none.
    mainwindow::RegisterWindowOf<mcco2, documents::RegistrationToRevise>("mcco2");
    mainwindow::RegisterWindowOf<mcyy>("mcyy");
    mainwindow::RegisterWindowOf<mcyy2, OutsideVatToRevise>("mcyy2");
    mainwindow::RegisterWindowOf<VISREG>("VISREG");
    mainwindow::RegisterWindowOf<ANN>("ANN");
    mainwindow::RegisterWindowOf<REGPF>("REGPF");
}

}  // namespace receipts
