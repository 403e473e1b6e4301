#include "bank_cash/bank_windows.h"

#include "bank_cash/anncc.h"
#include "bank_cash/annmovca.h"
#include "bank_cash/regcc.h"
#include "bank_cash/regmovcc.h"
#include "bank_cash/regmvcc2.h"
#include "bank_cash/sitcc.h"
#include "bank_cash/stamov.h"
#include "bank_cash/varcc.h"
#include "bank_cash/viscc.h"
#include "bank_cash/vismovca.h"
#include "bank_cash/vismovcc.h"
#include "main_window/window_registry.h"

namespace bank {

namespace {
template <class Window>
void Register(const char* name) {
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterWindows() {
    Register<REGMOVCC>("REGMOVCC");
    Register<REGMVCC2>("REGMVCC2");
    Register<VISMOVCC>("VISMOVCC");
    Register<STAMOVCC>("STAMOVCC");
    Register<REGCC>("REGCC");
    Register<VISCC>("VISCC");
    Register<VARCC>("VARCC");
    Register<ANNCC>("ANNCC");
    Register<SITCC>("SITCC");
    Register<VISMOVCA>("VISMOVCA");
    Register<STAMOVCA>("STAMOVCA");
    Register<ANNMOVCA>("ANNMOVCA");
}

}  // namespace bank
