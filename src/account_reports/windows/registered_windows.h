// The windows of the account reports and the forecast budget, registered with the main
// window's dispatch: STASCHE (c1), RIEP1 (c2 and toolbar button 3), riep2 (c3), REGBP (c4)
// and riep3 (c5).
#pragma once

namespace account_reports {

void RegisterWindows();

}  // namespace account_reports
