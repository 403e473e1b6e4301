// The period dates of the account reports' print choices: a date shown at load and checked
// (years 1900 to 2099) only when "OK" is pressed.
#pragma once

#include <QString>

#include "core/windows/print_choice.h"

namespace account_reports {

// A date of a print choice holding `text` at load, checked by "OK" only.
core::ChoiceDate PeriodDate(core::ChoiceCaption caption, const char* name, int left, int top,
                            const QString& text);

}  // namespace account_reports
