/*
 * Ties twelve window classes to the string names under which the main window's registry knows
 * them. Nothing is opened here: one call of RegisterWindows makes twelve registrations, one for
 * each class.
 */
#include "bank_cash/windows/registered_windows.h"

#include "bank_cash/windows/account_change_window.h"
#include "bank_cash/windows/account_deletion_window.h"
#include "bank_cash/windows/account_movements_window.h"
#include "bank_cash/windows/account_registration_window.h"
#include "bank_cash/windows/account_view_window.h"
#include "bank_cash/windows/accounts_situation_window.h"
#include "bank_cash/windows/all_movements_window.h"
#include "bank_cash/windows/movement_cancellation_window.h"
#include "bank_cash/windows/movement_entry_window.h"
#include "bank_cash/windows/movement_print_window.h"
#include "bank_cash/windows/transfer_entry_window.h"
#include "main_window/window_registry.h"

namespace bank_cash {

// The class goes in as a template argument and the name as a separate string, so the compiler
// cannot notice when the two disagree. A window added here needs its own header among the includes
// and its name spelled exactly as callers ask for it.
void RegisterWindows() {
    main_window::RegisterWindowOf<REGMOVCC>("REGMOVCC");
    main_window::RegisterWindowOf<REGMVCC2>("REGMVCC2");
    main_window::RegisterWindowOf<VISMOVCC>("VISMOVCC");
    main_window::RegisterWindowOf<STAMOVCC>("STAMOVCC");
    main_window::RegisterWindowOf<REGCC>("REGCC");
    main_window::RegisterWindowOf<VISCC>("VISCC");
    main_window::RegisterWindowOf<VARCC>("VARCC");
    main_window::RegisterWindowOf<ANNCC>("ANNCC");
    main_window::RegisterWindowOf<SITCC>("SITCC");
    main_window::RegisterWindowOf<VISMOVCA>("VISMOVCA");
    main_window::RegisterWindowOf<STAMOVCA>("STAMOVCA");
    main_window::RegisterWindowOf<ANNMOVCA>("ANNMOVCA");
}

}  // namespace bank_cash
