// The windows of the core services that the menu opens: the about window ("z1"), the
// company password change ("v2") and the register sheet numbering ("v4").
#pragma once

namespace main_window {

void RegisterWindows();

}  // namespace main_window
