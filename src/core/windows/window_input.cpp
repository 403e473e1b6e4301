/*
 * Turns keys and clicks into actions of a window through Qt event filters, and works out which
 * control Tab reaches first. A filter that acts answers true, which keeps the event from the
 * widget; false lets it go on. The filters for clicks, Esc and the keypad belong to the window or
 * widget they are made for and are deleted with it. The one for tab keys watches the whole
 * application from its start and gives a window its shortcuts when a tab control in it is
 * polished. Turning a tab and opening a window both find their field through FirstInTabOrder.
 */
#include "core/windows/window_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "core/windows/field_focus.h"

namespace core {

namespace {

// The property that marks a window's cancel button (MarkCancelButton).
constexpr char kCancelButton[] = "cancelButton";

// Acts on the release, not the press: the pressed widget keeps the mouse until then, so a user who
// drags off it before letting go ends outside its rectangle and nothing runs.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() != Qt::LeftButton ||
            !widget->rect().contains(mouse->position().toPoint()))
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

// Esc without modifiers, in the window or any of its fields that leaves the key alone, runs
// the action.
class EscapeFilter : public QObject {
public:
    EscapeFilter(QWidget* window, std::function<void()> action)
        : QObject(window), action_(std::move(action)) {}

    // The modifiers must be none at all, so Shift+Esc goes on to the window. A match is consumed,
    // and Qt asks the filter installed last first: of two such filters on one window only the
    // later acts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

class KeypadCommaFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag leaves the main keyboard's period alone. The layout decides which of the
        // three key codes arrives, and the text test passes over a press that types nothing.
        const bool keypadDecimal =
            (key->modifiers() & Qt::KeypadModifier) && !key->text().isEmpty() &&
            (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma ||
             key->key() == Qt::Key_Delete);
        if (!keypadDecimal) return false;
        // Sent without the keypad flag, because the comma comes through this same filter on its
        // way to the field: with the flag it would match again and be sent without end.
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        QApplication::sendEvent(watched, &comma);
        return true;
    }
};

// Shows the tab `step` places from the current one (past the disabled ones), leaving the field
// being typed in first.
void TurnTab(QTabWidget* tabs, int step) {
    const int count = tabs->count();
    int index = tabs->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        // Adding the count keeps the sum from going below zero: of 3 tabs, a step of -1 from tab 0
        // gives (0 - 1 + 3) % 3 = 2. When no other tab can be shown, the last try comes back to
        // the current one and the function returns below.
        index = (index + step + count) % count;
        if (tabs->isTabEnabled(index) && tabs->isTabVisible(index)) break;
    }
    if (index == tabs->currentIndex() || !tabs->isTabEnabled(index)) return;
    QWidget* focus = QApplication::focusWidget();
    // Moving the focus to the tab bar makes the field run its leave before the page changes. A
    // focus in another window, or already on the tab bar, has nothing to leave here.
    if (focus && focus != tabs->tabBar() && FieldWindow(focus) == FieldWindow(tabs)) {
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != tabs->tabBar()) return;  // the leave refused
    }
    tabs->setCurrentIndex(index);
    QWidget* first = FirstInTabOrder(tabs->currentWidget());
    (first ? first : tabs->tabBar())->setFocus(Qt::TabFocusReason);
}

// Gives each window that holds a tab control the keys that turn its tabs, as the window is
// first shown (the first tab control of a window takes them).
class TabKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter sees the events of every object, so all but Polish are dismissed
        // at once. Qt sends Polish once, before a widget is first shown.
        if (event->type() != QEvent::Polish) return false;
        auto* tabs = qobject_cast<QTabWidget*>(watched);
        if (!tabs) return false;
        QWidget* window = FieldWindow(tabs);
        // A second set of the same keys in one window would be ambiguous to Qt, which then
        // activates neither shortcut; the property on the window prevents it.
        if (window->property(kTurnsTabs).toBool()) return false;
        window->setProperty(kTurnsTabs, true);
        const auto turn = [window, tabs](std::initializer_list<QKeySequence> keys, int step) {
            auto* shortcut = new QShortcut(window);
            shortcut->setKeys(keys);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            // With the tab control as the context, the connection ends when the control is
            // destroyed, so the lambda never runs on a dead pointer.
            QObject::connect(shortcut, &QShortcut::activated, tabs,
                             [tabs, step] { TurnTab(tabs, step); });
        };
        turn({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
        // Shift turns Tab into Backtab on some platforms and not on others, hence both spellings.
        turn({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
              QKeySequence(Qt::CTRL | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
             -1);
        return false;
    }

private:
    static constexpr char kTurnsTabs[] = "turnsTabs";
};

void InstallTabKeys() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new TabKeys(app));
}

}  // namespace

// Runs the function while the application object is being constructed, so no window can be
// polished before the filter is in place.
Q_COREAPP_STARTUP_FUNCTION(InstallTabKeys)

void TypeKeypadDecimalAsComma(QWidget* window) {
    // One filter serves all the fields. The search goes down through all levels, so it also takes
    // the line edits inside spin boxes and editable combo boxes.
    auto* filter = new KeypadCommaFilter(window);
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) field->installEventFilter(filter);
}

void TypeKeypadDecimalAsCommaIn(QLineEdit* field) {
    field->installEventFilter(new KeypadCommaFilter(field));
}

void OnClick(QWidget* widget, std::function<void()> action) {
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
}

void PressOnEscape(QWidget* window, QAbstractButton* button) {
    // The button's state is read at each Esc. While it is disabled the key is still consumed, so a
    // dialog does not fall back on its own cancel. The button must live as long as the window
    // takes keys.
    window->installEventFilter(new EscapeFilter(window, [button] {
        if (button->isEnabled()) button->click();
    }));
}

void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeFilter(window, [window] { window->close(); }));
}

void IgnoreEscape(QWidget* window) { window->installEventFilter(new EscapeFilter(window, [] {})); }

bool EscapeClosesWindow(const QWidget* window) {
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    // An unmarked button has no such property, which reads as false; a window without buttons
    // therefore answers true.
    return std::none_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) {
        return button->property(kCancelButton).toBool();
    });
}

void MarkCancelButton(QAbstractButton* button) { button->setProperty(kCancelButton, true); }

// The first entry must not be null, as the window is taken from it; null entries after it are
// skipped.
void SetTabOrder(std::initializer_list<QWidget*> order) {
    if (order.size() == 0) return;
    // The window stands in the ring before its first control: it takes part for the time of
    // the moves, as the control the list follows.
    QWidget* window = (*order.begin())->window();
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = window;
    for (QWidget* control : order) {
        // A control that takes no focus is passed over without becoming the previous one: for A, a
        // label and B, the links made are window to A and A to B.
        if (!control || control->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
    window->setFocusPolicy(policy);
}

QWidget* FirstInTabOrder(QWidget* window) {
    // The chain is a ring, so the walk ends when it is back at its start. Visibility is asked
    // relative to the window, which gives the right answer before the window is shown.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        // A control with a focus proxy only hands the focus on, so it is not an answer itself.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        // The tab bar and its scroll buttons.
        if (qobject_cast<QTabBar*>(w) || qobject_cast<QTabBar*>(w->parentWidget())) continue;
        return w;
    }
    return nullptr;
}

void FocusFirstFieldOnOpening(QWidget* window) {
    // A window remembers the child that was given the focus even while it is hidden, so a choice
    // made during loading is kept.
    if (window->focusWidget()) return;
    if (QWidget* first = FirstInTabOrder(window)) first->setFocus(Qt::TabFocusReason);
}

}  // namespace core
