#include "fixed_assets/fixed_assets_windows.h"

#include "fixed_assets/pianobene.h"
#include "fixed_assets/regbene.h"
#include "fixed_assets/varbene.h"
#include "fixed_assets/visbene.h"
#include "main_window/window_registry.h"

namespace fixedassets {

namespace {
template <class Window>
void Register(const char* name) {
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterWindows() {
    Register<REGBENE>("REGBENE");
    Register<VARBENE>("VARBENE");
    Register<VISBENE>("VISBENE");
    Register<PIANOBENE>("PIANOBENE");
}

}  // namespace fixedassets
