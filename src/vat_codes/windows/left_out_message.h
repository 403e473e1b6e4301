// The message a settlement, a register print or the VAT situation shows when its sums left out
// register lines whose VAT code is not in the code table (vat_codes::LeftOutCodes): the codes
// and their lines, with the exclamation and the title "Attenzione".
#pragma once

#include "vat_codes/left_out_codes.h"

namespace vat_codes {

// Shows LeftOutCodesText(leftOut); nothing when no line was left out.
void TellLeftOutCodes(const LeftOutCodes& leftOut);

}  // namespace vat_codes
