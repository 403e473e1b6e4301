#include "deadlines/field_focus.h"

#include <QFocusEvent>
#include <QWidget>

namespace deadlines {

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
    const bool focusIn = event->type() == QEvent::FocusIn;
    const bool focusOut = event->type() == QEvent::FocusOut && !bouncing_;
    const auto steps = steps_.constFind(watched);
    if ((!focusIn && !focusOut) || steps == steps_.constEnd()) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool windowSwitch =
        reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    const bool backIntoRefused = focusIn && watched == refocused_;
    if (focusIn) refocused_ = nullptr;
    if (!backIntoRefused && windowSwitch) return false;
    const std::function<void()>& step = focusIn ? steps->gained : steps->lost;
    if (step) step();
    return false;
}

}  // namespace deadlines
