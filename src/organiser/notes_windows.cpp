#include "organiser/notes_windows.h"

#include "main_window/window_registry.h"
#include "organiser/agenda.h"
#include "organiser/notes.h"
#include "organiser/notes2.h"
#include "organiser/parnote.h"

namespace organiser {

void RegisterNotesWindows() {
    mainwindow::RegisterWindowOf<AGENDA>("AGENDA");
    mainwindow::RegisterWindowOf<NOTES>("NOTES");
    mainwindow::RegisterWindowOf<NOTES2>("NOTES2");
    mainwindow::RegisterWindowOf<PARNOTE1>("PARNOTE1");
    mainwindow::RegisterWindowOf<PARNOTE2>("PARNOTE2");
}

}  // namespace organiser
