// The agenda and notes windows: AGENDA, the notebook NOTES, the notecards NOTES2 and their
// parameters windows PARNOTE1 and PARNOTE2.
#pragma once

namespace organiser {

void RegisterNotesWindows();

}  // namespace organiser
