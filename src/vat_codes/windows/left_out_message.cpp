/*
 * Warns once about the VAT codes a calculation left out, and stays silent when there are none.
 */
#include "vat_codes/windows/left_out_message.h"

#include "core/windows/message_window.h"

namespace vat_codes {

void TellLeftOutCodes(const LeftOutCodes& leftOut) {
    if (leftOut.empty()) return;
    core::ShowMessage(LeftOutCodesText(leftOut), core::kStyleExclamation,
                      QStringLiteral("Attenzione"));
}

}  // namespace vat_codes
