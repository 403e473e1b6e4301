// The windows of the chart of accounts and parties, registered with the main window's
// dispatch under their names (the menu keys "d1" to "d6", "c3a", "g1" to "g3", "h1" to "h3"
// and the toolbar button 8 open them by these names).
#pragma once

namespace accounts {

void RegisterWindows();

}  // namespace accounts
