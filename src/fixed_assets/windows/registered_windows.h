// The windows of the fixed assets, registered with the main window's dispatch under their
// names (the menu keys "sc1" to "sc11" of the submenu "Beni a&mmortizzabili" open them).
#pragma once

namespace fixed_assets {

void RegisterWindows();

}  // namespace fixed_assets
