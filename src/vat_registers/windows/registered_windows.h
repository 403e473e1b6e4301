// The windows of the VAT registers, registered with the main window's dispatch.
#pragma once

namespace vat_registers {

// STRIV, STRIA and STRIC.
void RegisterWindows();

}  // namespace vat_registers
