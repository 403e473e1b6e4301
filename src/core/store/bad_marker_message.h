// What the user is told when a folder's replacement marker, or a new file it would put in
// place, is not one a replacement writes (isam::kBadMarker, answered by the completion of an
// interrupted restore, interrupted_restore.h, and by any archive's open): the file at fault,
// what stands there, that nothing was changed, and the file to remove so that the program can
// go on. Every name is quoted readable (platform::ReadableName).
#pragma once

#include <QString>

namespace core {

// The message of this thread's last kBadMarker (isam::LastBadMarker).
QString BadMarkerText();
// Shows it (style 16, title "Errore").
void ShowBadMarker();

}  // namespace core
