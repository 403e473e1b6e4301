#include "maintenance/register_windows.h"

#include "main_window/window_registry.h"
#include "maintenance/back1.h"
#include "maintenance/back2.h"
#include "maintenance/vall2.h"

namespace maintenance {

void RegisterWindows() {
    mainwindow::RegisterWindow(QStringLiteral("VALL2"), [] { return new VALL2; });
    mainwindow::RegisterWindow(QStringLiteral("BACK1"), [] { return new BACK1; });
    mainwindow::RegisterWindow(QStringLiteral("BACK2"), [] { return new BACK2; });
}

}  // namespace maintenance
