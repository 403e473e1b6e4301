/*
 * Enters the fixed-asset window classes in the main window's registry, each under a text name.
 */
#include "fixed_assets/fixed_assets_windows.h"

#include "fixed_assets/annbene.h"
#include "fixed_assets/dimisbene.h"
#include "fixed_assets/elenbene.h"
#include "fixed_assets/pianobene.h"
#include "fixed_assets/regbene.h"
#include "fixed_assets/riepbene.h"
#include "fixed_assets/stabene.h"
#include "fixed_assets/varbene.h"
#include "fixed_assets/visbene.h"
#include "fixed_assets/yearly_depreciation_window.h"
#include "main_window/window_registry.h"

namespace fixedassets {

void RegisterWindows() {
    // Each string repeats its class name, but the compiler does not compare the two: after
    // renaming a class, the string stays as it was, and code that looks the window up by name has
    // to agree with the string.
    mainwindow::RegisterWindowOf<REGBENE>("REGBENE");
    mainwindow::RegisterWindowOf<VARBENE>("VARBENE");
    mainwindow::RegisterWindowOf<VISBENE>("VISBENE");
    mainwindow::RegisterWindowOf<PIANOBENE>("PIANOBENE");
    mainwindow::RegisterWindowOf<STABENE>("STABENE");
    mainwindow::RegisterWindowOf<AMMBENE>("AMMBENE");
    mainwindow::RegisterWindowOf<ANNAMM>("ANNAMM");
    mainwindow::RegisterWindowOf<DIMISBENE>("DIMISBENE");
    mainwindow::RegisterWindowOf<ANNBENE>("ANNBENE");
    mainwindow::RegisterWindowOf<RIEPBENE>("RIEPBENE");
    mainwindow::RegisterWindowOf<ELENBENE>("ELENBENE");
}

}  // namespace fixedassets
