/*
 * Enters the bank and cash windows in the main window's registry, each class under a text equal to
 * its class name.
 */
#include "bank_cash/registered_windows.h"

#include "bank_cash/account_change_window.h"
#include "bank_cash/account_deletion_window.h"
#include "bank_cash/account_movements_window.h"
#include "bank_cash/account_registration_window.h"
#include "bank_cash/account_view_window.h"
#include "bank_cash/accounts_situation_window.h"
#include "bank_cash/all_movements_window.h"
#include "bank_cash/movement_cancellation_window.h"
#include "bank_cash/movement_entry_window.h"
#include "bank_cash/movement_print_window.h"
#include "bank_cash/transfer_entry_window.h"
#include "main_window/window_registry.h"

namespace bank {

// The class is checked by the compiler but the text is not: a mistyped name still builds and shows
// only when the window is looked up. A new window needs its header included above and its own line
// here, and renaming a class means changing both halves of its line.
void RegisterWindows() {
    mainwindow::RegisterWindowOf<REGMOVCC>("REGMOVCC");
    mainwindow::RegisterWindowOf<REGMVCC2>("REGMVCC2");
    mainwindow::RegisterWindowOf<VISMOVCC>("VISMOVCC");
    mainwindow::RegisterWindowOf<STAMOVCC>("STAMOVCC");
    mainwindow::RegisterWindowOf<REGCC>("REGCC");
    mainwindow::RegisterWindowOf<VISCC>("VISCC");
    mainwindow::RegisterWindowOf<VARCC>("VARCC");
    mainwindow::RegisterWindowOf<ANNCC>("ANNCC");
    mainwindow::RegisterWindowOf<SITCC>("SITCC");
    mainwindow::RegisterWindowOf<VISMOVCA>("VISMOVCA");
    mainwindow::RegisterWindowOf<STAMOVCA>("STAMOVCA");
    mainwindow::RegisterWindowOf<ANNMOVCA>("ANNMOVCA");
}

}  // namespace bank
