/*
 * Enters the five withholding windows in the main window's registry, each under its own class
 * name, so this has to run before any of them is asked for by name.
 */
#include "withholding_tax/withholding_windows.h"

#include "main_window/window_registry.h"
#include "withholding_tax/annra.h"
#include "withholding_tax/regra.h"
#include "withholding_tax/stara.h"
#include "withholding_tax/stara2.h"
#include "withholding_tax/visra.h"

namespace withholding {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<REGRA>("REGRA");
    mainwindow::RegisterWindowOf<VISRA>("VISRA");
    mainwindow::RegisterWindowOf<STARA>("STARA");
    mainwindow::RegisterWindowOf<STARA2>("STARA2");
    mainwindow::RegisterWindowOf<ANNRA>("ANNRA");
}

}  // namespace withholding
