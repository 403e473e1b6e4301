/*
 * Registers the five report windows by class and name; the strings repeat the class names letter
 * for letter, and the headers included above, named after what the windows do, are where these
 * classes come from.
 */
#include "account_reports/registered_windows.h"

#include "account_reports/account_card_print_window.h"
#include "account_reports/forecast_budget_entry_window.h"
#include "account_reports/forecast_budget_print_window.h"
#include "account_reports/general_summary_print_window.h"
#include "account_reports/revenue_cost_summary_window.h"
#include "main_window/window_registry.h"

namespace accountreports {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<STASCHE>("STASCHE");
    mainwindow::RegisterWindowOf<RIEP1>("RIEP1");
    mainwindow::RegisterWindowOf<riep2>("riep2");
    mainwindow::RegisterWindowOf<REGBP>("REGBP");
    mainwindow::RegisterWindowOf<riep3>("riep3");
}

}  // namespace accountreports
