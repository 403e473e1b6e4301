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

namespace {
template <class Window>
void Register(const char* name) {
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterWindows() {
    Register<RPC>("RPC");
    Register<VARPC>("VARPC");
    Register<vispc>("vispc");
    Register<anpc>("anpc");
    Register<STPC>("STPC");
    Register<LISTAPC>("LISTAPC");
    Register<PROGRES>("PROGRES");
    Register<VISCLI>("VISCLI");
    Register<RCLIENTE>("RCLIENTE");
    Register<VARCLI>("VARCLI");
    Register<visforn>("visforn");
    Register<regforn>("regforn");
    Register<varforn>("varforn");
}

}  // namespace accounts
