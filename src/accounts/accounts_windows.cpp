/*
 * Ties each window class for chart entries, customers and suppliers to the name under which the
 * main window's registry knows it.
 */
#include "accounts/accounts_windows.h"

#include "accounts/anpc.h"
#include "accounts/listapc.h"
#include "accounts/party_card.h"
#include "accounts/party_change.h"
#include "accounts/party_registration.h"
#include "accounts/progres.h"
#include "accounts/rpc.h"
#include "accounts/stpc.h"
#include "accounts/varpc.h"
#include "accounts/vispc.h"
#include "main_window/window_registry.h"

namespace accounts {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<RPC>("RPC");
    mainwindow::RegisterWindowOf<VARPC>("VARPC");
    mainwindow::RegisterWindowOf<vispc>("vispc");
    // Its confirmation window anpc1 has no entry here because anpc builds and opens it itself.
    // Each name repeats its class name letter for letter, in the same mixture of capitals and
    // small letters.
    mainwindow::RegisterWindowOf<anpc>("anpc");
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
