// The keyboard's way into the menu bar: F10, or Alt pressed and released alone, in the main
// window or any function window it holds, opens the bar's first menu; the arrows then move
// through the menus and their entries, Enter chooses and Esc leaves, as the bar does. The
// entries get no access letters or shortcuts of their own.
//
//   InstallMenuBarKeys(*this, *Menu1);     // in the main window's constructor
#pragma once

class QMainWindow;
class QMenuBar;

namespace main_window {

// Watches the keys of the whole program (the filter belongs to the window and ends with it);
// keys typed in a modal window or an open menu are not the main window's.
void InstallMenuBarKeys(QMainWindow& window, QMenuBar& bar);

// Opens the bar's first menu, its first entry highlighted.
void OpenFirstMenu(QMenuBar& bar);

}  // namespace main_window
