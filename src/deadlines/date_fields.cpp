/*
 * Compares a date field's text with its two blank forms, so a partly typed date such as "1_/__/26"
 * already counts as a date.
 */
#include "deadlines/date_fields.h"

#include "core/date_field.h"
#include "core/dates.h"
#include "platform/masked_edit.h"

namespace deadlines {

bool NoDate(const QString& text) {
    return text.isEmpty() || text == core::kNoDate ||
           text == core::gYearDateMask;
}

void PresetYear(platform::MaskedEdit* field) {
    field->setMask(QString::fromLatin1(core::kDateMask));
    field->setText(core::gYearDateMask);
    field->setCursorPosition(0);
}

}  // namespace deadlines
