// Small input helpers of the windows: pictures and labels that act like links, and the button
// that Esc presses.
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace core {

// A left click on the widget runs the action; the pointer shows a hand over it.
void OnClick(QWidget* widget, std::function<void()> action);

// Esc pressed in the window clicks the button (the window's cancel button). Closing the
// window from its title bar does not.
void PressOnEscape(QWidget* window, QAbstractButton* button);

}  // namespace core
