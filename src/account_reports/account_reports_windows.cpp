/*
 * Registers five window classes with the main window's registry, each under a string spelled
 * exactly like its class name, so the mixed case of "STASCHE" and "riep2" has to be kept.
 */
#include "account_reports/account_reports_windows.h"

#include "account_reports/regbp.h"
#include "account_reports/riep1.h"
#include "account_reports/riep2.h"
#include "account_reports/riep3.h"
#include "account_reports/stasche.h"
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
