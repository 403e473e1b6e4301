/*
 * Ties each fixed assets window class to the name under which the main window's dispatch finds it.
 * The template argument chooses the class and the string the name, so the two must be kept in step
 * on every line.
 */
#include "fixed_assets/windows/registered_windows.h"

#include "fixed_assets/windows/asset_card_print_window.h"
#include "fixed_assets/windows/asset_change_window.h"
#include "fixed_assets/windows/asset_deletion_window.h"
#include "fixed_assets/windows/asset_disposal_window.h"
#include "fixed_assets/windows/asset_list_print_window.h"
#include "fixed_assets/windows/asset_registration_window.h"
#include "fixed_assets/windows/asset_view_window.h"
#include "fixed_assets/windows/depreciation_summary_window.h"
#include "fixed_assets/windows/manual_plan_window.h"
#include "fixed_assets/windows/yearly_depreciation_window.h"
#include "main_window/window_registry.h"

namespace fixed_assets {

void RegisterWindows() {
    main_window::RegisterWindowOf<REGBENE>("REGBENE");
    main_window::RegisterWindowOf<VARBENE>("VARBENE");
    main_window::RegisterWindowOf<VISBENE>("VISBENE");
    main_window::RegisterWindowOf<PIANOBENE>("PIANOBENE");
    main_window::RegisterWindowOf<STABENE>("STABENE");
    // AMMBENE and ANNAMM share one base class, YearlyDepreciationWindow, and differ in the action
    // they pass to it, so each needs its own name here.
    main_window::RegisterWindowOf<AMMBENE>("AMMBENE");
    main_window::RegisterWindowOf<ANNAMM>("ANNAMM");
    main_window::RegisterWindowOf<DIMISBENE>("DIMISBENE");
    main_window::RegisterWindowOf<ANNBENE>("ANNBENE");
    main_window::RegisterWindowOf<RIEPBENE>("RIEPBENE");
    main_window::RegisterWindowOf<ELENBENE>("ELENBENE");
}

}  // namespace fixed_assets
