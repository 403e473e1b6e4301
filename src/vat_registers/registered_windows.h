// The windows of the VAT registers, registered with the main window's dispatch.
#pragma once

namespace vatregisters {

// STRIV, STRIA and STRIC.
void RegisterWindows();

}  // namespace vatregisters
