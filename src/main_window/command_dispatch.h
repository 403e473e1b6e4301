// The dispatch of the main window's commands: every menu key ("a1", "b3", "sc12"...) and
// every toolbar button names a function window and how it is shown.
//
//   modeless   the window opens and the main window stays usable;
//   modal      the window blocks the main window until it closes;
//   exclusive  modal, and only when no window but the main window is visible; otherwise a
//              beep and "Tutte le finestre devono essere chiuse..." and nothing opens.
//
// The table of keys is complete; the windows behind the keys are registered by their
// subsystems (window_registry.h). A key whose window is not registered yet answers like an
// unknown key: "non identificato " followed by the key.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace main_window {

enum class ShowMode { Modeless, Modal, Exclusive };

struct KeyCommand {
    const char* key;
    const char* window;  // the window's name in the registry
    ShowMode mode;
};

// The fixed part of the key table ("e6" and "v6" choose their window by the parameters;
// "a1" also closes the company's archives before the company choice).
const std::vector<KeyCommand>& KeyTable();

// The shared loop counter that holds the last count of visible windows.
extern std::int16_t gLoopIndex;

// The number of windows whose visible property is true, the main window included (the
// main window alone gives 1). Loaded but hidden windows are not counted. Also stored in
// gLoopIndex.
int CountVisibleWindows();

// The handler of a chosen menu item: clears the status line hint and runs the key.
void MenuItemChosen(const QString& key);

// Runs one key (without clearing the hint).
void RunMenuKey(const QString& key);

// Shows a window of the registry the way `mode` says; `refusal` is the exclusive refusal
// text. Returns false when the window is not registered (nothing is shown then).
// Load failures are reported with ReportLoadFailure.
bool ShowWindow(const QString& window, ShowMode mode, const QString& refusal = {});

// The notes window that "v6" and the notes button open by the parameter notesMode:
// "NOTES" for 0 and 1, "NOTES2" for 2, empty for any other number. Throws
// WindowLoadError(kTypeMismatch) when notesMode is not a number.
QString NotesWindowName();

// The periodic VAT settlement window that "e6" opens by alternativeSettlementWindow.
QString SettlementWindowName();

// "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (N)", after
// the mouse pointer is set back to normal.
void ReportLoadFailure(int number);

inline const char* kExclusiveRefusal =
    "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta";
inline const char* kCompanyRefusal = "Tutte le finestre devono essere chiuse";

}  // namespace main_window
