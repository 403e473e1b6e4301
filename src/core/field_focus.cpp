#include "core/field_focus.h"

#include <QFocusEvent>
#include <QWidget>

#include "core/window_input.h"

namespace core {

FieldFocus::FieldFocus(QWidget* window) : QObject(window), window_(window) {}

void FieldFocus::Watch(QWidget* field, std::function<void()> gained, std::function<void()> lost) {
    steps_.insert(field, {std::move(gained), std::move(lost)});
    field->installEventFilter(this);
}

void FieldFocus::SendBack(QWidget* field) {
    // The message has closed: the window is asked to become active again, which may happen
    // only later; the field then gets the focus as the window's focus, still its return.
    refocused_ = field;
    bouncing_ = true;
    window_->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    bouncing_ = false;
}

bool FieldFocus::eventFilter(QObject* watched, QEvent* event) {
    const auto steps = steps_.constFind(watched);
    if (steps == steps_.constEnd()) return false;
    if (event->type() == QEvent::FocusIn) {
        const bool backIntoRefused = watched == refocused_;
        refocused_ = nullptr;
        if ((backIntoRefused || !core::IsWindowSwitch(event)) && steps->gained) steps->gained();
    } else if (event->type() == QEvent::FocusOut && !bouncing_ &&
               core::IsFieldLeft(static_cast<QWidget*>(watched), event)) {
        if (steps->lost) steps->lost();
    }
    return false;
}

}  // namespace core
