// The toolbar's buttons and commands, and the exit command that every way of closing the
// main window leads to.
#pragma once

#include <vector>

namespace main_window {

struct ToolbarButtonSpec {
    int index;       // the button's index in the control array
    int leftTwips;   // left edge inside the strip
    const char* tooltip;
};

// The buttons from left to right.
const std::vector<ToolbarButtonSpec>& ToolbarButtons();

// The click handler: clears the status line hint, then runs the button's command.
void ToolbarClick(int index);

// Index 21: the backup window, only when no other window is visible.
void BackupCommand();

// The backup window as a modal window (the backup button, and the backup that the reminder
// of the exit offers); answers "Non identificato " while no backup window is built.
void ShowBackupWindow();

// Index 0 and every close request of the main window: the question when other windows
// are open, the backup reminder, the archives closed with "www" written, the end.
void ExitCommand();

}  // namespace main_window
