// The windows of the organiser, registered by name with the main window's dispatch: the agenda
// and notes windows (AGENDA, the notebook NOTES, the notecards NOTES2 and their parameters
// windows PARNOTE1 and PARNOTE2) and the document image windows (SCANN, acquisition, modal;
// SCANN1, view and print). Each group can be registered alone; RegisterWindows registers both.
#pragma once

namespace organiser {

void RegisterWindows();
void RegisterNotesWindows();
void RegisterImageWindows();

}  // namespace organiser
