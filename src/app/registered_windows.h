// The window registration of the whole program: every subsystem's windows registered with
// the main window's dispatch by their names, so that every menu key and toolbar button opens
// its window. The program calls it once before the main window loads; a test calls it to
// drive any menu key in-process. A subsystem that builds windows adds its registration call
// to RegisterAllWindows() (registered_windows.cpp) and links its library into vemla_app_windows.
#pragma once

namespace app {

void RegisterAllWindows();

}  // namespace app
