#include "account_reports/date_fields.h"

#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/window_controls.h"
#include "platform/masked_edit.h"

namespace accountreports {

MaskedEdit* MakeDateField(QWidget* parent, const QString& name, int left, int top,
                          const QString& text) {
    auto* field = Place(new MaskedEdit(parent), name, left, top, 1500, 315);
    field->setFont(FieldFont());
    field->setMask(QString::fromLatin1(MaskedEdit::kDateMask));
    field->setText(text);
    InstallEditPopup(field);
    return field;
}

namespace {

bool CheckDate(MaskedEdit* field) {
    QString date = field->text();
    if (ValidateMaskedDate(date)) return true;
    field->setFocus();
    return false;
}

}  // namespace

bool CheckPeriod(MaskedEdit* first, MaskedEdit* last, QString* fromKey, QString* toKey) {
    if (!CheckDate(first) || !CheckDate(last)) return false;
    *fromKey = DateToKey(first->text());
    *toKey = DateToKey(last->text());
    if (*toKey < *fromKey) {
        runtime::Beep();
        ShowMessage(QStringLiteral("La data finale è minore della data iniziale"), kStyleExclamation,
                    QStringLiteral("Errore"));
        last->setFocus();
        return false;
    }
    return true;
}

}  // namespace accountreports
