// The Tab order of a window as its controls read on the screen: top to bottom, and left to
// right along a line.
//
// The rule, for two controls side by side in one container:
//   - they stand on one line when their heights overlap by more than half the smaller one;
//     then the left one comes first;
//   - otherwise the higher one comes first.
// A form in columns is read column after column, each top to bottom, from where its first field
// reads: a column is a stack of fields each with its label just left of it on its line, the
// labels on one left edge and the fields on another; two or more such columns side by side,
// one of them of more than one field, make the form. A field that reaches under the column on
// its right (a column beside another) stands across the columns and is read with the lines.
// Fields in rows (a line of
// label, field, label, field; the rows of a table, labelled only in the first column) are read
// by lines.
// A container (a frame, a panel, a tab control) is read as one block at its place: its controls
// follow one another, in their own reading order, where the block stands among its neighbours.
// The pages of a tab control follow each other in the order of their tabs. A control that takes
// the Tab key is one stop, with whatever it holds (a list, a grid, a combo box's own field).
//
// A group of options is one stop where its first option reads, whichever is chosen, and is
// entered at the option chosen (the arrow keys move within it).
//
// Every control that takes the focus is placed, also a hidden or disabled one, so that a
// control shown or enabled later is reached at its place on the screen, and one that takes the
// focus only by a click (which Tab passes by) leads Tab on to the control after it.
//
// The window registry orders every window it builds this way before it is shown. A window whose
// order is fixed otherwise (the focus must start on a button below the fields, say) keeps the
// order it set itself:
//   SetTabOrder({command1, Combo1, Combo2});
//   KeepOwnTabOrder(this);
#pragma once

#include <vector>

class QWidget;

namespace core {

// Reorders the Tab chain of `window` as its controls read on the screen (see above): the first
// control on the screen becomes the first of the window, Shift+Tab goes back the same way.
// Leaves the order of a window marked with KeepOwnTabOrder as it is; in every window, Tab
// enters a group of options at the option chosen.
void OrderTabAsOnScreen(QWidget* window);

// Marks the window as one whose Tab order is its own: OrderTabAsOnScreen leaves it as it is.
void KeepOwnTabOrder(QWidget* window);
bool KeepsOwnTabOrder(const QWidget* window);

// The controls of `window` that take the focus, in the order they read on the screen.
std::vector<QWidget*> ControlsInScreenOrder(QWidget* window);

}  // namespace core
