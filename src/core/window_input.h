// Small input helpers of the windows: pictures and labels that act like links, the button
// that Esc presses, the keypad's decimal comma, when a field counts as left, and the field a
// window opens on.
#pragma once

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QEvent;
class QWidget;

namespace core {

// A left click on the widget runs the action; the pointer shows a hand over it.
void OnClick(QWidget* widget, std::function<void()> action);

// Esc pressed in the window clicks the button (the window's cancel button). Closing the
// window from its title bar does not.
void PressOnEscape(QWidget* window, QAbstractButton* button);

// Esc pressed in the window closes it (the windows that only show, with no cancel button).
void CloseOnEscape(QWidget* window);

// The decimal key of the numeric keypad types "," in every text field the window holds now.
void TypeKeypadDecimalAsComma(QWidget* window);

// True for a focus event (in or out) that only follows the window: the focus going to or
// coming from another window, a message or a pop-up menu.
bool IsWindowSwitch(const QEvent* event);

// True when `event` is the user leaving `field` for another control of its window, the only
// time a field's leave check runs: a focus-out that is no window switch and does not give the
// focus to the window's own frame or to a window around it, as the window closing does (from
// its title bar or a program close). The cancel buttons (MakeOkCancel, MakeCancelButton) take
// no focus from a click, so pressing them leaves no field either.
bool IsFieldLeft(const QWidget* field, const QEvent* event);

// Sets the Tab order of a window from its start: the first control of the list becomes the
// first of the window, each next one follows the one before; the controls not named keep
// their order after them. (Qt's order is a ring through the window, so that a control put
// after the last one would otherwise stay before the first.)
//   SetTabOrder({text17});                   // the lookup field before the form's fields
void SetTabOrder(std::initializer_list<QWidget*> order);

// The control the Tab key reaches first in the window: the first of its focus chain that
// takes the focus by Tab and is shown, enabled and not a tab control's own tab bar (a tab
// control starts at its first field). nullptr when there is none.
QWidget* FirstInTabOrder(QWidget* window);

// Before a window is shown: when it gave none of its controls the focus, the first control of
// its Tab order takes it, so that typing goes into that field at once.
void FocusFirstFieldOnOpening(QWidget* window);

}  // namespace core
