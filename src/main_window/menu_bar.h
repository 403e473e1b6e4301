// The main window's menu bar, built in code: every menu, submenu and entry with its caption
// (an "&" before the access letter) and its key. Choosing a command item hands its key to
// the dispatch (command_dispatch.h).
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QMenuBar;

namespace main_window {

struct MenuEntry {
    enum Kind { Item, Separator, Submenu };
    Kind kind;
    const char* caption;  // empty for a separator
    const char* key;      // the item key of a command item, the submenu key of an opener
};

struct MenuSpec {
    const char* key;      // "ma".."mz" on the bar; "mcs1", "mcs2", "mvs1" for the submenus
    const char* caption;  // empty for a submenu (its opener carries the caption)
    bool onBar;
    std::vector<MenuEntry> entries;
};

// The whole tree in the order it is built: each submenu right after the menu that opens it.
const std::vector<MenuSpec>& MenuBarTree();

// Fills the bar from MenuBarTree(). Each menu's objectName is its key; each command item's
// QAction carries its key as objectName and data. onItemChosen receives the chosen key.
void BuildMenuBar(QMenuBar& bar, std::function<void(const QString&)> onItemChosen);

}  // namespace main_window
