/*
 * Enters the five withholding windows in the main window's registry, each under a string key
 * spelled exactly like its class name, so that the registry can go from a key to the window class.
 */
#include "withholding_tax/registered_windows.h"

#include "main_window/window_registry.h"
#include "withholding_tax/certification_window.h"
#include "withholding_tax/entries_view_window.h"
#include "withholding_tax/entry_cancellation_window.h"
#include "withholding_tax/entry_registration_window.h"
#include "withholding_tax/summary_window.h"

namespace withholding {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<REGRA>("REGRA");
    mainwindow::RegisterWindowOf<VISRA>("VISRA");
    mainwindow::RegisterWindowOf<STARA>("STARA");
    mainwindow::RegisterWindowOf<STARA2>("STARA2");
    mainwindow::RegisterWindowOf<ANNRA>("ANNRA");
}

}  // namespace withholding
