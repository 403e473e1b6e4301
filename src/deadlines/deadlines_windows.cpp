#include "deadlines/deadlines_windows.h"

#include "deadlines/regpag.h"
#include "deadlines/regsca.h"
#include "deadlines/stscad.h"
#include "deadlines/trapa.h"
#include "deadlines/varsca.h"
#include "deadlines/vissca.h"
#include "main_window/window_registry.h"

namespace deadlines {

namespace {
template <class Window>
void Register(const char* name) {
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterWindows() {
    Register<REGPAG>("REGPAG");
    Register<REGSCA>("REGSCA");
    Register<REGSCA2>("REGSCA2");
    Register<VISSCA>("VISSCA");
    Register<VARSCA>("VARSCA");
    Register<STSCAD>("STSCAD");
    Register<TRAPA>("TRAPA");
}

}  // namespace deadlines
