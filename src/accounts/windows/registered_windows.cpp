/*
 * Gives the main window's registry a name for each window class of the chart of accounts and of
 * the parties, so that a window can be opened by its name alone.
 */
#include "accounts/windows/registered_windows.h"

#include "accounts/windows/accounting_progress_window.h"
#include "accounts/windows/chart_entry_change_window.h"
#include "accounts/windows/chart_entry_deletion_window.h"
#include "accounts/windows/chart_entry_view_window.h"
#include "accounts/windows/chart_print_window.h"
#include "accounts/windows/chart_registration_window.h"
#include "accounts/windows/chart_tree_window.h"
#include "accounts/windows/party_card_window.h"
#include "accounts/windows/party_change_window.h"
#include "accounts/windows/party_registration_window.h"
#include "main_window/window_registry.h"

namespace accounts {

// Each string repeats its class name letter for letter, capitals included; keep the two alike when
// adding a window.
void RegisterWindows() {
    main_window::RegisterWindowOf<RPC>("RPC");
    main_window::RegisterWindowOf<VARPC>("VARPC");
    main_window::RegisterWindowOf<vispc>("vispc");
    main_window::RegisterWindowOf<anpc>("anpc");
    // The one entry that names a second type, ChartEntryToDelete, besides the window class.
    main_window::RegisterWindowOf<anpc1, ChartEntryToDelete>("anpc1");
    main_window::RegisterWindowOf<STPC>("STPC");
    main_window::RegisterWindowOf<LISTAPC>("LISTAPC");
    main_window::RegisterWindowOf<PROGRES>("PROGRES");
    main_window::RegisterWindowOf<VISCLI>("VISCLI");
    main_window::RegisterWindowOf<RCLIENTE>("RCLIENTE");
    main_window::RegisterWindowOf<VARCLI>("VARCLI");
    main_window::RegisterWindowOf<visforn>("visforn");
    main_window::RegisterWindowOf<regforn>("regforn");
    main_window::RegisterWindowOf<varforn>("varforn");
}

}  // namespace accounts
