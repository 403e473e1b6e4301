/*
 * Runs a step when a watched field gains or loses the focus, and holds it back when the move is no
 * real entry or leaving. The window's own events keep closing_ up to date, and SendBack sets
 * bouncing_ and refocused_ for eventFilter to read. The filter answers false throughout, so the
 * widgets still handle their events themselves.
 */
#include "deadlines/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace deadlines {

FieldFocus::FieldFocus(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

bool FieldFocus::leaving() const {
    return !bouncing_ && !closing_ && (!cancel_ || QApplication::focusWidget() != cancel_);
}

void FieldFocus::Watch(QWidget* field, std::function<void()> gained, std::function<void()> lost) {
    // Watching the same field again replaces its earlier steps.
    steps_.insert(field, {std::move(gained), std::move(lost)});
    field->installEventFilter(this);
}

void FieldFocus::SendBack(QWidget* field) {
    // The message has closed: the window is asked to become active again, which may happen
    // only later; the field then gets the focus as the window's focus, still its return.
    refocused_ = field;
    // Set around both calls, because setFocus can deliver the other field's focus-out before it
    // returns; leaving() is then false and that field's lost step is skipped.
    bouncing_ = true;
    window_->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    bouncing_ = false;
}

bool FieldFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) closing_ = true;
        if (event->type() == QEvent::Show) closing_ = false;
        return false;
    }
    const bool focusIn = event->type() == QEvent::FocusIn;
    const bool focusOut = event->type() == QEvent::FocusOut && leaving();
    const auto steps = steps_.constFind(watched);
    if ((!focusIn && !focusOut) || steps == steps_.constEnd()) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool windowSwitch =
        reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    // Worked out before refocused_ is cleared. If the window becomes active only later, the
    // focus-in carries the window-switch reason, and this alone lets the gained step run.
    const bool backIntoRefused = focusIn && watched == refocused_;
    if (focusIn) refocused_ = nullptr;
    if (!backIntoRefused && windowSwitch) return false;
    const std::function<void()>& step = focusIn ? steps->gained : steps->lost;
    if (step) step();
    return false;
}

}  // namespace deadlines
