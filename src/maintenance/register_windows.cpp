/*
 * Registers the three maintenance window classes with the main window's registry, each under its
 * own class name as text.
 */
#include "maintenance/register_windows.h"

#include "main_window/window_registry.h"
#include "maintenance/back1.h"
#include "maintenance/back2.h"
#include "maintenance/vall2.h"

namespace maintenance {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<VALL2>("VALL2");
    mainwindow::RegisterWindowOf<BACK1>("BACK1");
    mainwindow::RegisterWindowOf<BACK2>("BACK2");
}

}  // namespace maintenance
