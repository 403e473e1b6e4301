// The windows of the party lists, letters and labels, registered with the main window's
// dispatch under their names: sps (menu key "g4"), spsforn ("h4"), SOLL ("g5"), RUBRICA
// ("v9") and ETIC ("v3a").
#pragma once

namespace party_prints {

void RegisterWindows();

}  // namespace party_prints
