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
    Register<STABENE>("STABENE");
    Register<AMMBENE>("AMMBENE");
    Register<ANNAMM>("ANNAMM");
    Register<DIMISBENE>("DIMISBENE");
    Register<ANNBENE>("ANNBENE");
    Register<RIEPBENE>("RIEPBENE");
    Register<ELENBENE>("ELENBENE");
}

}  // namespace fixedassets
