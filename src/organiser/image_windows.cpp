#include "organiser/image_windows.h"

namespace organiser {

void RegisterImageWindows() {}

}  // namespace organiser
