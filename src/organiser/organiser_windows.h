// The windows of the organiser (agenda, notes) and of the document images, registered by name
// with the main window's dispatch. Each group registers its own windows; this calls them all.
#pragma once

namespace organiser {

void RegisterWindows();

}  // namespace organiser
