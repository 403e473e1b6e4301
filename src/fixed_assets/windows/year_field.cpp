/*
 * Builds the year field, preset from the session's open year, and turns what was typed into a
 * checked year or none.
 */
#include "fixed_assets/windows/year_field.h"

#include "core/session.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "platform/number_edit.h"

namespace fixed_assets {

platform::NumberEdit* MakeYearField(QWidget* parent, int left, int top, int width) {
    auto* field =
        core::Place(new platform::NumberEdit(parent), QStringLiteral("text1"), left, top, width, 315);
    field->setDecimals(0);
    field->setNegativeAllowed(false);
    field->setMaxLength(4);
    field->setFont(core::FieldFont());
    field->setText(core::gYear.trimmed());
    return field;
}

std::optional<int> CheckedYear(platform::NumberEdit* field) {
    // Tested before the range, so an empty field returns quietly without a beep.
    if (field->text().trimmed().isEmpty()) return std::nullopt;
    const double year = field->value();
    // Both limits are accepted; an unfinished year such as 19 falls below the first and is
    // refused.
    if (year < kFirstYear || year > kLastYear) {
        core::runtime::Beep();
        field->setFocus();
        return std::nullopt;
    }
    return static_cast<int>(year);
}

}  // namespace fixed_assets
