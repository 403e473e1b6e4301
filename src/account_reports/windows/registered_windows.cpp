/*
 * Ties each window class of the account reports to the name under which the main window's registry
 * knows it; a window added to this group needs its own line here, with its header included above.
 */
#include "account_reports/windows/registered_windows.h"

#include "account_reports/windows/account_card_print_window.h"
#include "account_reports/windows/forecast_budget_entry_window.h"
#include "account_reports/windows/forecast_budget_print_window.h"
#include "account_reports/windows/general_summary_print_window.h"
#include "account_reports/windows/revenue_cost_summary_window.h"
#include "main_window/window_registry.h"

namespace account_reports {

void RegisterWindows() {
    main_window::RegisterWindowOf<STASCHE>("STASCHE");
    main_window::RegisterWindowOf<RIEP1>("RIEP1");
    main_window::RegisterWindowOf<riep2>("riep2");
    main_window::RegisterWindowOf<REGBP>("REGBP");
    main_window::RegisterWindowOf<riep3>("riep3");
}

}  // namespace account_reports
