#include "accounts/lookup_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

#include "core/edit_popup.h"
#include "core/window_input.h"

namespace accounts {

namespace {

class LookupFilter : public QObject {
public:
    LookupFilter(QLineEdit* field, LookupFieldOptions options)
        : QObject(field), field_(field), options_(std::move(options)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // The hint shows whenever the field has the focus, also when its window becomes
            // active with the focus already in it (a window that opens on the field, or the
            // return from a picker); the field's own entry handling runs only on a real entry.
            if (options_.showHint) core::ShowSearchHint();
            if (!core::IsWindowSwitch(event) && options_.focusGained) options_.focusGained();
            break;
        case QEvent::FocusOut:
            if (core::IsFieldLeft(field_, event)) {
                if (options_.clearHintOnLeave) core::ClearStatusHint();
                if (options_.focusLost) options_.focusLost();
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F5 && options_.picker) {
                RunFieldPicker(field_, options_.picker());
                if (options_.afterPick) options_.afterPick();
                if (options_.clearResultOnEveryKey) gSearchResult.clear();
                return true;
            }
            if (options_.clearResultOnEveryKey) gSearchResult.clear();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* field_;
    LookupFieldOptions options_;
};

}  // namespace

void RunFieldPicker(QLineEdit* field, PickerKind kind) {
    gSearchKey = field->text();
    field->clear();
    ShowPicker(kind, field);
    // The caller's window takes the keyboard again, so that Tab and the field's leaving work
    // at once, also where nothing hands the activation back when the picker closes.
    if (QWidget* window = field->window(); window->isVisible()) window->activateWindow();
    field->setText(gSearchResult);
}

void InstallLookupField(QLineEdit* field, LookupFieldOptions options) {
    // The type-ahead's filter is installed first so that the lookup filter, installed last,
    // sees every key first (F5 and the clearing of gSearchResult).
    InstallDescriptionTypeAhead(field, {options.matchSet, options.escape, options.enter});
    field->installEventFilter(new LookupFilter(field, std::move(options)));
    core::InstallEditPopup(field);
}

void FocusBack(QWidget* field) {
    QMetaObject::invokeMethod(field, [field] { field->setFocus(Qt::OtherFocusReason); },
                              Qt::QueuedConnection);
}

}  // namespace accounts
