#include "core/windows/field_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QShortcutEvent>
#include <QWidget>
#include <optional>

#include "core/reporter.h"
#include "platform/number_edit.h"

namespace core {

namespace {

// The leave rule for a window: the focus goes from `field` to another control inside `window`.
bool LeavesFor(const QWidget* window, const QWidget* field, const QEvent* event) {
    if (event->type() != QEvent::FocusOut || IsWindowSwitch(event)) return false;
    // The focus already stands where it goes when the field hears of its loss: the window's
    // frame (a click on a control that takes no focus, the window closing) or a control of
    // another window are no leave, nor is a focus that went to no control (the window closing,
    // another window of the main window's area becoming active). Only in a window never shown,
    // which the program alone drives, does the focus leaving for no control count.
    const QWidget* next = QApplication::focusWidget();
    if (!next) return !window->testAttribute(Qt::WA_WState_ExplicitShowHide);
    return next != field && next != window && window->isAncestorOf(next) &&
           !next->isAncestorOf(field);
}

// Tab (forward) or Shift+Tab (back) alone; nothing for any other key.
std::optional<bool> TabDirection(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier) return std::nullopt;
    if (key->key() == Qt::Key_Backtab) return false;
    if (key->key() == Qt::Key_Tab) return !(key->modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

// The control of the button's window, not a button, that holds the focus there: the field the
// button's action leaves first; nullptr when there is none.
QWidget* FieldLeftBy(const QAbstractButton* button) {
    QWidget* focus = button->window()->focusWidget();
    if (!focus || focus == button || qobject_cast<QAbstractButton*>(focus)) return nullptr;
    return FieldWindow(focus) == FieldWindow(const_cast<QAbstractButton*>(button)) ? focus
                                                                                   : nullptr;
}

// Leaves the field that holds the focus for the button, as Tab leaves it (the focus goes to the
// button, and the field's leave steps run), then the field a leave step sent the focus on to,
// if any. False when a leave refused its field: the focus came back to a field already left
// (`left`, when the caller's focus move left it already).
bool LeaveFor(QAbstractButton* button, Qt::FocusReason reason, QWidget* left = nullptr) {
    QSet<QWidget*> fields;
    if (left) fields.insert(left);
    for (QWidget* field = FieldLeftBy(button); field; field = FieldLeftBy(button)) {
        if (fields.contains(field)) return false;
        fields.insert(field);
        button->setFocus(reason);
    }
    return true;
}

// A button whose action the leave goes before: one that the user can press and that takes the
// focus from a click (a cancel button takes none: it closes the window leaving nothing).
bool ActsAfterLeave(const QAbstractButton* button) {
    return button && button->isEnabled() && button->isVisible() &&
           (button->focusPolicy() & Qt::ClickFocus);
}

// Enter, as a dialog's default button takes it: alone, or the keypad's.
bool IsEnter(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    return key->modifiers() == Qt::NoModifier ||
           (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
}

// The default button of a window (the one Enter presses), shown and enabled.
QPushButton* DefaultButtonOf(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault() && ActsAfterLeave(button) && FieldWindow(button) == window)
            return button;
    }
    return nullptr;
}

// The buttons' part of the rule, for every window of the program: sees the access key of a
// button, Enter on a focused button or reaching a window that has a default button, and a
// click on a button, before the button does, and leaves the field that holds the focus first.
class ButtonRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
            case QEvent::FocusOut:
                FocusOut(static_cast<QWidget*>(watched), event);
                return false;
            case QEvent::Shortcut:
                return AccessKey(qobject_cast<QAbstractButton*>(watched),
                                 static_cast<QShortcutEvent*>(event));
            case QEvent::KeyPress:
                return EnterOnButton(qobject_cast<QPushButton*>(watched),
                                     static_cast<QKeyEvent*>(event)) ||
                       Enter(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return Click(qobject_cast<QAbstractButton*>(watched),
                             static_cast<QMouseEvent*>(event));
            default:
                return false;
        }
    }

private:
    // A click gives a button the focus before the button hears of the press: the field left
    // by that, so that the press knows its leave ran (and whether it refused).
    void FocusOut(QWidget* field, QEvent* event) {
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) return;
        clickLeft_ = field;
        clickTarget_ = QApplication::focusWidget();
    }

    // The access key: the button is pressed at once once the field is left.
    static bool AccessKey(QAbstractButton* button, const QShortcutEvent* shortcut) {
        if (shortcut->isAmbiguous() || !ActsAfterLeave(button) || !FieldLeftBy(button))
            return false;
        if (LeaveFor(button, Qt::ShortcutFocusReason)) button->click();
        return true;
    }

    // Enter on the push button that has the focus presses it, whatever the button's kind
    // (Qt leaves Enter alone on a button outside a dialog, or one not made a default).
    static bool EnterOnButton(QPushButton* button, const QKeyEvent* key) {
        if (!button || !IsEnter(key) || !button->hasFocus() || !button->isEnabled() ||
            button->property(kFocusStop).toBool())
            return false;
        button->click();
        return true;
    }

    // Enter that the field left to its window presses the window's default button once the
    // field is left, and nothing does when the leave refused. A dialog presses it itself; a
    // window of the main window's area, which Qt gives no default button handling, has it
    // pressed here.
    static bool Enter(QWidget* window, const QKeyEvent* key) {
        if (!IsEnter(key) || FieldWindow(window) != window) return false;
        QPushButton* button = DefaultButtonOf(window);
        if (!button) return false;
        if (FieldLeftBy(button) && !LeaveFor(button, Qt::OtherFocusReason)) return true;
        if (qobject_cast<QDialog*>(window)) return false;
        button->click();
        return true;
    }

    bool Click(QAbstractButton* button, const QMouseEvent* mouse) {
        if (mouse->button() != Qt::LeftButton || !ActsAfterLeave(button)) return false;
        // The press's own focus move left the field already: its refusal stands.
        QWidget* left =
            mouse->spontaneous() && clickTarget_ == button ? clickLeft_.data() : nullptr;
        clickLeft_ = nullptr;
        clickTarget_ = nullptr;
        return !LeaveFor(button, Qt::MouseFocusReason, left);
    }

    QPointer<QWidget> clickLeft_;
    QPointer<QWidget> clickTarget_;
};

// The number fields' part of the rule, for every window of the program: a number field that
// can be typed into, left holding a figure beyond its largest value, is refused before any
// leave step of its window runs (the leave is not heard there), and the focus comes back to it
// with the figure as typed.
class NumberLimitRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut) return false;
        auto* field = qobject_cast<platform::NumberEdit*>(watched);
        if (!field || field->isReadOnly() || !field->BeyondMaximum() ||
            !IsFieldLeft(field, event))
            return false;
        Refuse(NumberLimitText(field->MaximumText()));
        SendFocusBack(field);
        return true;
    }
};

void InstallFieldRules() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The filter installed last hears first: the buttons' rule notes a click's leave before
        // the number fields' rule may refuse it (and the refused leave is then the click's).
        app->installEventFilter(new NumberLimitRule(app));
        app->installEventFilter(new ButtonRule(app));
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFieldRules)

QString NumberLimitText(const QString& largest) {
    return QStringLiteral("Il valore supera il limite di %1.").arg(largest);
}

FieldFocus::FieldFocus(QWidget* window, RefusedReturn refusedReturn)
    : QObject(window), window_(window), refusedReturn_(refusedReturn) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

FieldFocus* FieldFocus::Find(const QWidget* widget) {
    const QWidget* window = FieldWindow(const_cast<QWidget*>(widget));
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* rule = w->findChild<FieldFocus*>(QString(), Qt::FindDirectChildrenOnly))
            return rule;
        if (w == window) break;
    }
    return nullptr;
}

FieldFocus* FieldFocus::Of(QWidget* widget) {
    if (FieldFocus* rule = Find(widget)) return rule;
    return new FieldFocus(FieldWindow(widget));
}

void FieldFocus::Watch(QWidget* field, std::function<void()> gained, std::function<void()> lost) {
    if (!steps_.contains(field)) field->installEventFilter(this);
    steps_[field].append({std::move(gained), std::move(lost)});
}

void FieldFocus::SendBack(QWidget* field) {
    if (!field || field->hasFocus()) return;
    // The window is asked to become active again (a message has closed), which may happen
    // only later; the field then gets the focus as the window's focus, still its return.
    refocused_ = field;
    sentBack_ = field;
    bouncing_ = true;
    if (!field->isActiveWindow()) window_->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    bouncing_ = false;
}

bool FieldFocus::IsLeave(const QWidget* field, const QEvent* event) const {
    return !bouncing_ && LeavesFor(window_, field, event);
}

void FieldFocus::FocusMoved(QWidget* now) {
    // The focus is somewhere else in the window: the field it went away from was left meanwhile
    // (its leave step did not run, the focus being elsewhere then), and entering it is an
    // entry again.
    if (now && now != away_ && (now == window_ || window_->isAncestorOf(now))) away_ = nullptr;
}

QWidget* FieldFocus::NextInWindow(QWidget* from, bool forward) const {
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!window_->isAncestorOf(w) || !w->isVisibleTo(window_) || !w->isEnabled()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) return w;
    }
    return nullptr;
}

bool FieldFocus::eventFilter(QObject* watched, QEvent* event) {
    const auto steps = steps_.constFind(watched);
    if (steps == steps_.constEnd()) return false;
    if (const std::optional<bool> forward = TabDirection(event)) {
        // Tab and Shift+Tab go round the window's own controls, from the last to the first
        // and back, never into the frame around the window or into another window.
        QWidget* next = NextInWindow(static_cast<QWidget*>(watched), *forward);
        if (!next) return false;
        next->setFocus(*forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const bool refused = watched == refocused_;
        const bool back = watched == away_;
        refocused_ = nullptr;
        away_ = nullptr;
        // The window's first focus, given as the window becomes active, enters its field.
        const bool first = !focused_.contains(watched);
        focused_.insert(watched);
        const bool entry = refused ? refusedReturn_ == RefusedReturn::IsEntry
                                   : !back && (first || !IsWindowSwitch(event));
        if (!entry) return false;
        // A copy: a step may watch more fields meanwhile.
        const QList<Steps> run = *steps;
        returningRefused_ = refused;
        for (const Steps& step : run)
            if (step.gained) step.gained();
        returningRefused_ = false;
    } else if (event->type() == QEvent::FocusOut) {
        if (!IsLeave(static_cast<QWidget*>(watched), event)) {
            if (!bouncing_) away_ = watched;
            return false;
        }
        // A copy: a step may watch more fields meanwhile.
        const QList<Steps> run = *steps;
        sentBack_ = nullptr;
        for (const Steps& step : run) {
            if (step.lost) step.lost();
            if (sentBack_ == watched) break;  // refused: the field keeps the focus
        }
    }
    return false;
}

void SendFocusBack(QWidget* field) { FieldFocus::Of(field)->SendBack(field); }

QWidget* FieldWindow(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    }
    return widget;
}

bool IsWindowSwitch(const QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool IsFieldLeft(const QWidget* field, const QEvent* event) {
    if (const FieldFocus* rule = FieldFocus::Find(field)) return rule->IsLeave(field, event);
    return LeavesFor(FieldWindow(const_cast<QWidget*>(field)), field, event);
}

}  // namespace core
