/*
 * Files the three maintenance window classes in the main window's registry, each under a text key
 * equal to its class name.
 */
#include "maintenance/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "maintenance/windows/backup_window.h"
#include "maintenance/windows/index_rebuild_window.h"
#include "maintenance/windows/restore_window.h"

namespace maintenance {

void RegisterWindows() {
    main_window::RegisterWindowOf<VALL2>("VALL2");
    main_window::RegisterWindowOf<BACK1>("BACK1");
    main_window::RegisterWindowOf<BACK2>("BACK2");
}

}  // namespace maintenance
