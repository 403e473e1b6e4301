/*
 * Gives the main window's registry one entry for each fixed asset window class, under a string
 * spelled like the class.
 */
#include "fixed_assets/registered_windows.h"

#include "fixed_assets/asset_card_print_window.h"
#include "fixed_assets/asset_change_window.h"
#include "fixed_assets/asset_deletion_window.h"
#include "fixed_assets/asset_disposal_window.h"
#include "fixed_assets/asset_list_print_window.h"
#include "fixed_assets/asset_registration_window.h"
#include "fixed_assets/asset_view_window.h"
#include "fixed_assets/depreciation_summary_window.h"
#include "fixed_assets/manual_plan_window.h"
#include "fixed_assets/yearly_depreciation_window.h"
#include "main_window/window_registry.h"

namespace fixedassets {

// The key is a separate literal from the template argument, so renaming a class leaves its key as
// it was, and a new window needs its own line here. A mistyped key still compiles, because nothing
// here compares it with the type.
void RegisterWindows() {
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
