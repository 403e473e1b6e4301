/*
 * Enters the windows of the chart of accounts and of its parties in the main window's registry,
 * each under a string equal to its class name.
 */
#include "accounts/registered_windows.h"

#include "accounts/chart_entry_deletion_window.h"
#include "accounts/chart_tree_window.h"
#include "accounts/party_card.h"
#include "accounts/party_change.h"
#include "accounts/party_registration.h"
#include "accounts/accounting_progress_window.h"
#include "accounts/chart_registration_window.h"
#include "accounts/chart_print_window.h"
#include "accounts/chart_entry_change_window.h"
#include "accounts/chart_entry_view_window.h"
#include "main_window/window_registry.h"

namespace accounts {

// The strings are plain text, not derived from the types: renaming a class leaves its string as it
// was, and the two must then be kept in step by hand.
void RegisterWindows() {
    mainwindow::RegisterWindowOf<RPC>("RPC");
    mainwindow::RegisterWindowOf<VARPC>("VARPC");
    mainwindow::RegisterWindowOf<vispc>("vispc");
    mainwindow::RegisterWindowOf<anpc>("anpc");
    // Unlike the other windows here, this one is registered with a second type,
    // ChartEntryToDelete.
    mainwindow::RegisterWindowOf<anpc1, ChartEntryToDelete>("anpc1");
    mainwindow::RegisterWindowOf<STPC>("STPC");
    mainwindow::RegisterWindowOf<LISTAPC>("LISTAPC");
    mainwindow::RegisterWindowOf<PROGRES>("PROGRES");
    mainwindow::RegisterWindowOf<VISCLI>("VISCLI");
    mainwindow::RegisterWindowOf<RCLIENTE>("RCLIENTE");
    mainwindow::RegisterWindowOf<VARCLI>("VARCLI");
    mainwindow::RegisterWindowOf<visforn>("visforn");
    mainwindow::RegisterWindowOf<regforn>("regforn");
    mainwindow::RegisterWindowOf<varforn>("varforn");
}

}  // namespace accounts
