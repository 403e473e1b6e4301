#include "accounts/windows/lookup_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_input.h"

namespace accounts {

namespace {

// The field whose focus showed the hint last; its hiding (its window closing) takes the hint
// away, since no leave does then.
const QObject* gHintShownBy = nullptr;

// The keys of a lookup field: F5. The hint shows whenever the
// field has the focus, also when its window becomes active with the focus already in it (a
// window that opens on the field, the return from a picker); entering and leaving the field
// are the window's focus rule's.
class LookupKeys : public QObject {
public:
    LookupKeys(QLineEdit* field, const LookupFieldOptions& options)
        : QObject(field), field_(field), options_(options) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        if (event->type() == QEvent::FocusIn && options_.showHint) {
            core::ShowSearchHint();
            gHintShownBy = field_;
        }
        if (event->type() == QEvent::Hide && gHintShownBy == field_) {
            core::ClearStatusHint();
            gHintShownBy = nullptr;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 && options_.picker) {
            if (RunFieldPicker(field_, options_.picker()) && options_.afterPick)
                options_.afterPick();
            return true;
        }
        return false;
    }

private:
    QLineEdit* field_;
    LookupFieldOptions options_;
};

}  // namespace

bool RunFieldPicker(QLineEdit* field, PickerKind kind) {
    const QString key = field->text();
    field->clear();
    const std::optional<QString> choice = PickFrom(kind, key, field);
    // The caller's window takes the keyboard again, so that Tab and the field's leaving work
    // at once, also where nothing hands the activation back when the picker closes.
    if (QWidget* window = field->window(); window->isVisible()) window->activateWindow();
    field->setText(choice.value_or(key));  // a list not read: the field keeps what was typed
    return choice.has_value();
}

void InstallLookupField(QLineEdit* field, LookupFieldOptions options) {
    // The type-ahead's filter is installed first so that the lookup filter, installed last,
    // sees every key first (F5).
    // The focus rule watches first: its Tab comes after the keys of the type-ahead and F5.
    core::FieldFocus::Of(field)->Watch(
        field, options.focusGained,
        [lost = options.focusLost, clearHint = options.clearHintOnLeave] {
            if (clearHint) core::ClearStatusHint();
            if (lost) lost();
        });
    InstallDescriptionTypeAhead(field, {options.matchSet, options.escape, options.enter});
    field->installEventFilter(new LookupKeys(field, options));
    core::InstallEditPopup(field);
}

}  // namespace accounts
