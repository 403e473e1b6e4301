// The windows of the payment terms and deadlines, registered with the main window's dispatch
// under their names: REGPAG (menu key "v3"), REGSCA ("f1"), VARSCA ("f2"), VISSCA ("f3"),
// STSCAD ("f4"), TRAPA ("sv2"), and REGSCA2, which the payment registration shows.
#pragma once

namespace deadlines {

void RegisterWindows();

}  // namespace deadlines
