#include "account_reports/account_reports_windows.h"

#include "account_reports/regbp.h"
#include "account_reports/riep1.h"
#include "account_reports/riep2.h"
#include "account_reports/riep3.h"
#include "account_reports/stasche.h"
#include "main_window/window_registry.h"

namespace accountreports {

namespace {
template <class Window>
void Register(const char* name) {
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterWindows() {
    Register<STASCHE>("STASCHE");
    Register<RIEP1>("RIEP1");
    Register<riep2>("riep2");
    Register<REGBP>("REGBP");
    Register<riep3>("riep3");
}

}  // namespace accountreports
