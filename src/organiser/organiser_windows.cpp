/*
 * Registers the notes windows and then the document image windows in one call.
 */
#include "organiser/organiser_windows.h"

#include "organiser/image_windows.h"
#include "organiser/notes_windows.h"

namespace organiser {

void RegisterWindows() {
    RegisterNotesWindows();
    RegisterImageWindows();
}

}  // namespace organiser
