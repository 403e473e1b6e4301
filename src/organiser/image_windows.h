// The document image windows: SCANN (acquisition, modal) and SCANN1 (view and print).
#pragma once

namespace organiser {

void RegisterImageWindows();

}  // namespace organiser
