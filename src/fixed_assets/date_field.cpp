/*
 * Gives a masked date field its behaviour on focus: a year mask on entry, today's date and a check
 * on exit. OnlyMask decides in both steps whether the user has typed anything, so a mask left
 * untouched counts as empty on leaving.
 */
#include "fixed_assets/date_field.h"

#include "core/dates.h"
#include "fixed_assets/field_events.h"
#include "platform/masked_edit.h"

namespace fixedassets {

namespace {
bool OnlyMask(const QString& date) {
    return date == QLatin1String(platform::MaskedEdit::kEmptyDate) || date == core::gYearDateMask ||
           date.trimmed().isEmpty();
}
}  // namespace

void YearDateFieldEntered(platform::MaskedEdit* field) {
    if (!OnlyMask(field->text())) return;
    field->setText(core::gYearDateMask);
    field->setCursorPosition(0);
}

bool TakeYearDate(platform::MaskedEdit* field) {
    if (OnlyMask(field->text())) field->setText(core::gToday);
    // The check works on a local string, so the field keeps its own text.
    QString date = field->text();
    return core::ValidateMaskedDate(date);
}

void YearDateFieldLeft(platform::MaskedEdit* field) {
    // The field already shows today's date if it was empty; only a failed check holds the focus.
    if (!TakeYearDate(field)) RefuseFieldExit(field);
}

void InstallYearDateField(platform::MaskedEdit* field) {
    OnFieldFocus(
        field, [field] { YearDateFieldEntered(field); }, [field] { YearDateFieldLeft(field); });
}

}  // namespace fixedassets
