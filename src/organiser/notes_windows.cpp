#include "organiser/notes_windows.h"

#include "main_window/window_registry.h"
#include "organiser/agenda.h"
#include "organiser/notes.h"
#include "organiser/notes2.h"
#include "organiser/parnote.h"

namespace organiser {

namespace {
template <class Window>
void Register(const char* name) {
    mainwindow::RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
}  // namespace

void RegisterNotesWindows() {
    Register<AGENDA>("AGENDA");
    Register<NOTES>("NOTES");
    Register<NOTES2>("NOTES2");
    Register<PARNOTE1>("PARNOTE1");
    Register<PARNOTE2>("PARNOTE2");
}

}  // namespace organiser
