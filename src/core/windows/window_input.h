// Small input helpers of the windows: pictures and labels that act like links, the button
// that Esc presses, the keypad's decimal comma, the Tab order and the field a window opens on
// (when a field counts as left is the rule of core/windows/field_focus.h).
//
// In every window with tabs (a QTabWidget), whatever control has the focus, Ctrl+Tab and
// Ctrl+PgDn show the next tab and Ctrl+Shift+Tab and Ctrl+PgUp the previous one (round, past
// the tabs that are disabled); the keys never reach the control, so a list or a combo box
// never takes them for a change of its value. The field being typed in is left first, as Tab
// leaves it; when its leave refuses it, the tab stays. The focus then goes to the first
// control of the tab shown (the tab bar when it has none). Installed once for the program.
#pragma once

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QEvent;
class QLineEdit;
class QWidget;

namespace core {

// A left click on the widget runs the action; the pointer shows a hand over it.
void OnClick(QWidget* widget, std::function<void()> action);

// Esc pressed in the window clicks the button (the window's cancel button). Closing the
// window from its title bar does not.
void PressOnEscape(QWidget* window, QAbstractButton* button);

// Esc pressed in the window closes it (the windows that only show, with no cancel button).
void CloseOnEscape(QWidget* window);

// Esc pressed in the window does nothing: only its cancel button and the title bar close it,
// so that Esc does not drop what was typed (a dialog would take Esc for its cancel).
void IgnoreEscape(QWidget* window);

// Esc that reaches a window of the main window's area unhandled (no control of it, and none of
// the rules above, took the key) closes the window as its close box does, unless the window
// has a cancel button: that button closes it, and Esc leaves it open. The window registry asks
// this of each window it shows in the area; the cancel buttons are those marked here, which
// MakeCancelButton (window_controls.h) makes.
bool EscapeClosesWindow(const QWidget* window);
void MarkCancelButton(QAbstractButton* button);

// The decimal key of the numeric keypad types "," in every text field the window holds now,
// or in the one field (a field made later, as a grid cell's editor).
void TypeKeypadDecimalAsComma(QWidget* window);
void TypeKeypadDecimalAsCommaIn(QLineEdit* field);

// Sets the Tab order of a window from its start: the first control of the list becomes the
// first of the window, each next one follows the one before; the controls not named keep
// their order after them. (Qt's order is a ring through the window, so that a control put
// after the last one would otherwise stay before the first.)
//   SetTabOrder({command1, Combo1, Combo2});  // OK first, then the fields
//   KeepOwnTabOrder(this);                    // screen_tab_order.h: the registry keeps it
void SetTabOrder(std::initializer_list<QWidget*> order);

// The control the Tab key reaches first in the window: the first of its focus chain that
// takes the focus by Tab and is shown, enabled and not a tab control's own tab bar (a tab
// control starts at its first field). nullptr when there is none.
QWidget* FirstInTabOrder(QWidget* window);

// Before a window is shown: when it gave none of its controls the focus, the first control of
// its Tab order takes it, so that typing goes into that field at once.
void FocusFirstFieldOnOpening(QWidget* window);

}  // namespace core
