/*
 * Registers three maintenance windows with the main window's registry, each under a string spelled
 * like its class.
 */
#include "maintenance/registered_windows.h"

#include "main_window/window_registry.h"
#include "maintenance/backup_window.h"
#include "maintenance/restore_window.h"
#include "maintenance/index_rebuild_window.h"

namespace maintenance {

void RegisterWindows() {
    // The compiler does not compare type and string, so a renamed class keeps its old string.
    main_window::RegisterWindowOf<VALL2>("VALL2");
    main_window::RegisterWindowOf<BACK1>("BACK1");
    main_window::RegisterWindowOf<BACK2>("BACK2");
}

}  // namespace maintenance
