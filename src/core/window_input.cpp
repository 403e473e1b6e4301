/*
 * Gives widgets click and Esc behaviour through event filters, without subclassing them. Each
 * filter is a child of the widget it watches, so Qt deletes the two together.
 */
#include "core/window_input.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace core {

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        // A press dragged off the widget before release does nothing, as with a button.
        if (mouse->button() != Qt::LeftButton ||
            !widget->rect().contains(mouse->position().toPoint()))
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

class EscapeFilter : public QObject {
public:
    EscapeFilter(QWidget* window, QAbstractButton* button) : QObject(window), button_(button) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        // With the button disabled, Esc is still consumed and goes no further.
        if (button_->isEnabled()) button_->click();
        return true;
    }

private:
    // Not owned; it must live as long as the window can receive keys.
    QAbstractButton* button_;
};

}  // namespace

// On a second call for the same widget the newer filter runs first and consumes the click, so the
// earlier action no longer runs.
void OnClick(QWidget* widget, std::function<void()> action) {
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
}

void PressOnEscape(QWidget* window, QAbstractButton* button) {
    window->installEventFilter(new EscapeFilter(window, button));
}

}  // namespace core
