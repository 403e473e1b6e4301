/*
 * Builds the masked date fields of a report's period and turns two filled ones into a pair of date
 * keys. The check stops at the first failure, so one field at a time gets the focus.
 */
#include "account_reports/date_fields.h"

#include "core/date_field.h"
#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/window_controls.h"
#include "platform/masked_edit.h"

namespace accountreports {

platform::MaskedEdit* MakeDateField(QWidget* parent, const QString& name, int left, int top,
                                    const QString& text) {
    auto* field = core::Place(new platform::MaskedEdit(parent), name, left, top, 1500, 315);
    field->setFont(core::FieldFont());
    field->setMask(QString::fromLatin1(core::kDateMask));
    field->setText(text);
    core::InstallEditPopup(field);
    return field;
}

namespace {

bool CheckDate(platform::MaskedEdit* field) {
    QString date = field->text();
    if (core::ValidateMaskedDate(date)) return true;
    field->setFocus();
    return false;
}

}  // namespace

bool CheckPeriod(platform::MaskedEdit* first, platform::MaskedEdit* last, QString* fromKey,
                 QString* toKey) {
    if (!CheckDate(first) || !CheckDate(last)) return false;
    *fromKey = core::DateToKey(first->text());
    *toKey = core::DateToKey(last->text());
    // Year-first keys compare as text in date order: "20240331" is below "20240401", though
    // "31/03/2024" would sort after "01/04/2024". Equal dates pass as a period of one day. Both
    // keys are already written when this refuses.
    if (*toKey < *fromKey) {
        core::Refuse(QStringLiteral("La data finale è minore della data iniziale"));
        last->setFocus();
        return false;
    }
    return true;
}

}  // namespace accountreports
