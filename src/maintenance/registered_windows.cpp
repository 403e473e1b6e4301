#include "maintenance/registered_windows.h"

#include "main_window/window_registry.h"
#include "maintenance/backup_window.h"
#include "maintenance/restore_window.h"
#include "maintenance/index_rebuild_window.h"

namespace maintenance {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<VALL2>("VALL2");
    mainwindow::RegisterWindowOf<BACK1>("BACK1");
    mainwindow::RegisterWindowOf<BACK2>("BACK2");
}

}  // namespace maintenance
