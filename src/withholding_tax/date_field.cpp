/*
 * Creates the masked date fields and recognises one that was left blank.
 */
#include "withholding_tax/date_field.h"

#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/window_controls.h"
#include "platform/masked_edit.h"

namespace withholding {

platform::MaskedEdit* MakeDateField(QWidget* parent, const char* name, int left, int top) {
    auto* field = core::Place(new platform::MaskedEdit(parent), name, left, top, 1500, 315);
    field->setMask(QString::fromLatin1(platform::MaskedEdit::kDateMask));
    field->setFont(core::FieldFont());
    core::InstallEditPopup(field);
    return field;
}

// The whole text is compared: without yearMaskToo, a half-filled "12/__/____" counts as typed, so
// a false result does not mean a valid date.
bool ShowsNoDate(const QString& text, bool yearMaskToo) {
    return text.isEmpty() || text == QLatin1String("__/__/____") ||
           (yearMaskToo && text == core::gYearDateMask);
}

}  // namespace withholding
