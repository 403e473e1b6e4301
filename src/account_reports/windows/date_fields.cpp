/*
 * Describes one period date for a print choice; the initial text is captured by value, so it can
 * be asked for after the caller's string is gone.
 */
#include "account_reports/windows/date_fields.h"

namespace account_reports {

core::ChoiceDate PeriodDate(core::ChoiceCaption caption, const char* name, int left, int top,
                            const QString& text) {
    return {.caption = std::move(caption),
            .name = name,
            .left = left,
            .top = top,
            .initial = [text] { return text; },
            .okCheck = core::DateCheck::Range1900To2099};
}

}  // namespace account_reports
