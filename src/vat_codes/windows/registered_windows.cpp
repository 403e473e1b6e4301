/*
 * Ties the window classes of the VAT codes and balances to the text names under which the main
 * window's registry holds them.
 */
#include "vat_codes/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_codes/windows/balance_change_window.h"
#include "vat_codes/windows/previous_year_credit_window.h"
#include "vat_codes/windows/receipts_summary_window.h"
#include "vat_codes/windows/vat_code_table_window.h"
#include "vat_codes/windows/vat_code_view_window.h"
#include "vat_codes/windows/vat_situation_window.h"

namespace vat_codes {

void RegisterWindows() {
    // The template takes the class itself, so its header must be included above; each text repeats
    // the class name, capitals included.
    main_window::RegisterWindowOf<rtiva>("rtiva");
    main_window::RegisterWindowOf<vistiva>("vistiva");
    main_window::RegisterWindowOf<VIVA>("VIVA");
    main_window::RegisterWindowOf<REGCRED>("REGCRED");
    main_window::RegisterWindowOf<varsi>("varsi");
    main_window::RegisterWindowOf<RIEPCORR>("RIEPCORR");
}

}  // namespace vat_codes
