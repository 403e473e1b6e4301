// A number field that a check box or an option switches on and off (the register and
// settlement windows): disabled it shows light grey (red, green and blue 224), enabled the
// system's window background. Its value stays as it is.
#pragma once

class QWidget;

namespace vat_codes {

void SwitchField(QWidget* field, bool enabled);

}  // namespace vat_codes
