// The status-line hint of the main window and the right-click pop-up menus of the fields.
//
// The main window provides, by name through mainframe (core/windows/main_frame.h), the status label
// "Label1" and the pop-up menus "PopMenu1" (Taglia, Copia, Incolla, Seleziona tutto) and
// "PopMenu7" (the notes editor) as QMenu objects; it carries out their commands on the field
// that has the focus. A window makes its fields use the menus with InstallEditPopups (every
// text field inside it) or InstallEditPopup / InstallNotesEditPopup (one field):
//
//   InstallEditPopups(this);            // in the window's constructor, after its fields
//
// Without a main window (tests of single windows) every procedure here does nothing.
#pragma once

class QObject;
class QWidget;

namespace core {

// Empties the hint of the status line.
void ClearStatusHint();
// Shows "F5 ricerca facilitata": a code field with a search picker has the focus.
void ShowSearchHint();

// Shows the edit menu "PopMenu1" at the mouse position, the focused field keeping the focus.
void ShowEditPopup();
// The same with the notes editor menu "PopMenu7", shown for the notes page `page` (a number
// its opener chooses), which the menu hands to its command with the item chosen.
void ShowNotesEditPopup(int page = 0);
// The notes page a pop-up menu was last shown for (0 for the edit menu).
int PopupNotesPage(const QObject& menu);

// The field opens the edit menu (or the notes menu) when the right mouse button is released
// on it; its own context menu never shows.
void InstallEditPopup(QWidget* field);
void InstallNotesEditPopup(QWidget* field);
// InstallEditPopup on every text field inside the window (line edits, text edits, spin
// boxes and editable combo boxes).
void InstallEditPopups(QWidget* window);

}  // namespace core
