// The windows of the withholding tax, registered by name for the main window's dispatch.
#pragma once

namespace withholding_tax {

void RegisterWindows();

}  // namespace withholding_tax
