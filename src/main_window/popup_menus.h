// The pop-up menus of the main window: PopMenu1, the edit menu of entry fields, and
// PopMenu7, the notes editor menu. ShowEditPopup and ShowNotesEditPopup show them at the
// mouse position (they find them by name on the main window); the chosen item's key runs
// its command here.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace main_window {

struct PopupEntry {
    const char* caption;  // empty for a separator
    const char* key;
};
struct PopupSpec {
    const char* key;
    std::vector<PopupEntry> entries;
};

const std::vector<PopupSpec>& PopupMenuTree();

// Builds PopMenu1 and PopMenu7 as children of `holder` (the main window's XPPop1).
void BuildPopupMenus(QWidget& holder);

// The item-chosen handler: runs the command of the key on the focused control (the edit
// commands) or on the notes page that opened the menu: 1 and 2 the two pages of NOTES, 3 the
// page of NOTES2 (the notes windows show the menu for their page). Unknown keys do nothing.
void PopupItemChosen(const QString& key, std::int16_t notesPage = 0);

// The edit commands on a control (a line edit, a text box, an editable combo or spin box).
// Cut and Copy with nothing selected leave the clipboard as it was; Paste with no text on
// the clipboard does nothing.
void CutText(QWidget* control);
void CopyText(QWidget* control);
void PasteText(QWidget* control);
void SelectAllText(QWidget* control);

}  // namespace main_window
