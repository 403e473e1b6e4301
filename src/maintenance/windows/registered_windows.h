// The windows of the archive maintenance, registered with the main window's dispatch: the
// menu keys "v12", "v16", "v17", the toolbar's backup button and the exit reminder open them.
#pragma once

namespace maintenance {

// VALL2, BACK1 and BACK2.
void RegisterWindows();

}  // namespace maintenance
