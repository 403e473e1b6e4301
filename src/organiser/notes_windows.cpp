/*
 * Makes the agenda, notebook, notecards and their parameters windows known to the main window's
 * registry, under names equal to their class names, by which they are opened.
 */
#include "organiser/notes_windows.h"

#include "main_window/window_registry.h"
#include "organiser/agenda_window.h"
#include "organiser/notebook_window.h"
#include "organiser/notecards_window.h"
#include "organiser/notes_parameters_window.h"

namespace organiser {

void RegisterNotesWindows() {
    mainwindow::RegisterWindowOf<AGENDA>("AGENDA");
    mainwindow::RegisterWindowOf<NOTES>("NOTES");
    mainwindow::RegisterWindowOf<NOTES2>("NOTES2");
    mainwindow::RegisterWindowOf<PARNOTE1>("PARNOTE1");
    mainwindow::RegisterWindowOf<PARNOTE2>("PARNOTE2");
}

}  // namespace organiser
