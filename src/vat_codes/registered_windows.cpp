/*
 * Hands six window classes to the main window's registry, each under a text name spelled like its
 * class.
 */
#include "vat_codes/registered_windows.h"

#include "main_window/window_registry.h"
#include "vat_codes/balance_change_window.h"
#include "vat_codes/previous_year_credit_window.h"
#include "vat_codes/receipts_summary_window.h"
#include "vat_codes/vat_code_table_window.h"
#include "vat_codes/vat_code_view_window.h"
#include "vat_codes/vat_situation_window.h"

namespace vatcodes {

void RegisterWindows() {
    // The template argument picks the class and the string is its key, so the two must be kept
    // paired by hand.
    mainwindow::RegisterWindowOf<rtiva>("rtiva");
    mainwindow::RegisterWindowOf<vistiva>("vistiva");
    mainwindow::RegisterWindowOf<VIVA>("VIVA");
    mainwindow::RegisterWindowOf<REGCRED>("REGCRED");
    mainwindow::RegisterWindowOf<varsi>("varsi");
    mainwindow::RegisterWindowOf<RIEPCORR>("RIEPCORR");
}

}  // namespace vatcodes
