/*
 * Ties each window name to the class built for it, so that callers such as the registration
 * browser can open a window by its name alone.
 */
#include "receipts_payments/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "receipts_payments/windows/outside_vat_window.h"
#include "receipts_payments/windows/payment_window.h"
#include "receipts_payments/windows/receipts_window.h"
#include "receipts_payments/windows/registration_browser_window.h"

namespace receipts_payments {

void RegisterWindows() {
    main_window::RegisterWindowOf<mcco>("mcco");
    // The second type is the argument mcco2 is built with; ANN hands ShowModal the same type.
    main_window::RegisterWindowOf<mcco2, documents::RegistrationToRevise>("mcco2");
    main_window::RegisterWindowOf<mcyy>("mcyy");
    main_window::RegisterWindowOf<mcyy2, OutsideVatToRevise>("mcyy2");
    main_window::RegisterWindowOf<VISREG>("VISREG");
    main_window::RegisterWindowOf<ANN>("ANN");
    main_window::RegisterWindowOf<REGPF>("REGPF");
}

}  // namespace receipts_payments
