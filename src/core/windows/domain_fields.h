// The number fields of a stored value's domain (core/value_domains.h): a field that types an
// amount, a rate or a percentage takes its largest value, its sign and its decimals from the
// one value table, and every field or label that shows a figure is wide enough to show the
// widest figure it can hold whole.
//
//   text3 = core::Place(new platform::NumberEdit(this), "text3", 240, 2560, 1800, 315);
//   core::TakeDomain(*text3, core::Domain::Amount);    // 99.999.999.999,99 at most, any sign
//   core::ShowWhole(*Label10, core::WidestMoneyText());  // a balance the money type computed
//   core::ShowWholeLines(*List1, 31 + core::AmountColumnWidth(core::Domain::Total));
//   core::ShowWholeColumns(*XPLV1, room);             // a table's columns, as far as `room`
//
// A field narrower than its widest figure grows to the right; the window places its
// neighbours past the grown width (RightOf).
#pragma once

#include <QString>

#include "core/value_domains.h"

class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeView;
class QWidget;

namespace platform {
class NumberEdit;
}

namespace core {

// The domain's decimals, its largest value (the smallest its negative, or 0 where the domain
// has no sign), in the field font, right-aligned, and wide enough for WidestShownValue(domain).
void TakeDomain(platform::NumberEdit& field, Domain domain);

// The width in pixels that shows `text` whole in the widget's font, with the frame and the
// margins a line edit keeps around its text.
int WidthShowing(const QLineEdit& field, const QString& text);
int WidthShowing(const QLabel& label, const QString& text);

// The width of a table cell that shows `text` whole in `font`, with the cell's margins and
// its grid line.
int CellWidthShowing(const QFont& font, const QString& text);

// Grows the field or the label to the right, when narrower, to show `text` whole.
void ShowWhole(QLineEdit& field, const QString& text);
void ShowWhole(QLabel& label, const QString& text);

// Grows a list of lines in a fixed-pitch face to the right, when narrower, to show the first
// `characters` of its lines whole beside its vertical scroll bar: a list whose amount columns
// hold their widest figures (core::AmountColumnWidth) shows them, up to the end of the last
// column meant to be seen.
void ShowWholeLines(QListWidget& list, int characters);
// The width in pixels that shows every column of a table (a tree view of rows and columns)
// that it does not hide whole, beside its vertical scroll bar and within its frame.
int WidthShowingColumns(const QTreeView& table);
// Grows the table to the right, when narrower, to show every such column whole, but to no more
// than `widest` pixels: past them it scrolls.
void ShowWholeColumns(QTreeView& table, int widest);

// Places the heading of such a list's columns (a label in the list's face) over it, as wide as
// the list, its text starting where the lines' text starts, so that each caption stands over
// its column.
void PlaceHeadingOver(QLabel& heading, const QListWidget& list);

// Widens a window of fixed size, when needed, so that every control shows whole with the
// margin of `margin` twips at its right.
void GrowToHoldControls(QWidget& window, int margin = 240);

// The twips left of the first place to the right of `widget` with a gap of `gap` twips: for
// the control that follows a widened field.
int RightOf(const QWidget& widget, int gap = 60);

}  // namespace core
