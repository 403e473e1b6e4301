/*
 * Turns text, a value domain or a table's columns into a pixel width, using the font and style of
 * the control concerned, and widens the control to it. The measuring functions change nothing; the
 * growing ones pass their result to one helper that leaves the height and position alone. Because
 * widths are read from the live control, fonts and column widths must be set first, and headings,
 * neighbours and the window fitted afterwards.
 */
#include "core/windows/domain_fields.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>

#include "core/windows/window_controls.h"
#include "platform/number_edit.h"

namespace core {

namespace {

// A line edit keeps two pixels on each side of its text, and one for the cursor.
constexpr int kLineEditMargins = 2 * 2 + 1;

// Never narrows: a widget 120 pixels wide asked for 100 stays at 120, so repeated calls end at the
// widest request.
template <class Widget>
void GrowTo(Widget& widget, int width) {
    if (widget.width() < width) widget.resize(width, widget.height());
}

// An item of a list keeps a focus frame's margin and a pixel on each side of its text.
int ItemTextMargin(const QListWidget& list) {
    return list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
}

}  // namespace

void TakeDomain(platform::NumberEdit& field, Domain domain) {
    field.setDecimals(DomainDecimals(domain));
    field.setMaximum(LargestValue(domain));
    field.setNegativeAllowed(DomainSigned(domain));
    field.setFont(FieldFont());
    field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Comes after setFont because the width is measured with the font the field has at this
    // moment.
    ShowWhole(field, WidestShownValue(domain));
}

// With text 80 pixels wide, no text margins and a 2-pixel frame, the result is 80 + 4 + 5 = 89.
int WidthShowing(const QLineEdit& field, const QString& text) {
    const QMargins margins = field.textMargins();
    const int frame =
        field.hasFrame() ? 2 * field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return QFontMetrics(field.font()).horizontalAdvance(text) + margins.left() + margins.right() +
           frame + kLineEditMargins;
}

int WidthShowing(const QLabel& label, const QString& text) {
    const QFontMetrics metrics(label.font());
    // (an indent of -1 is half an "x" beside a frame)
    const int indent = std::max(label.indent(), metrics.horizontalAdvance(QLatin1Char('x')));
    return metrics.horizontalAdvance(text) + 2 * (label.frameWidth() + label.margin()) + indent +
           2;
}

int CellWidthShowing(const QFont& font, const QString& text) {
    constexpr int kCellPadding = 8;  // the cell's margins and its grid line
    return QFontMetrics(font).horizontalAdvance(text) + kCellPadding;
}

void ShowWhole(QLineEdit& field, const QString& text) { GrowTo(field, WidthShowing(field, text)); }

void ShowWhole(QLabel& label, const QString& text) { GrowTo(label, WidthShowing(label, text)); }

void ShowWholeLines(QListWidget& list, int characters) {
    // An item's width as the list's style gives it to a line of so many characters.
    QStyleOptionViewItem item;
    item.initFrom(&list);
    item.font = list.font();
    item.fontMetrics = QFontMetrics(list.font());
    item.features = QStyleOptionViewItem::HasDisplay;
    // Zeros can stand for any characters because the face is fixed-pitch; only their number
    // matters.
    item.text = QString(characters, QLatin1Char('0'));
    const int itemWidth =
        list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), &list).width();
    GrowTo(list, itemWidth + 2 * list.frameWidth() +
                     list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list));
}

int WidthShowingColumns(const QTreeView& table) {
    int width = 2 * table.frameWidth() +
                table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    for (int column = 0; column < table.header()->count(); ++column) {
        if (!table.isColumnHidden(column)) width += table.columnWidth(column);
    }
    return width;
}

// The limit caps growth only: columns needing 700 with `widest` 600 give 600, but a table already
// 650 wide stays so.
void ShowWholeColumns(QTreeView& table, int widest) {
    GrowTo(table, std::min(WidthShowingColumns(table), widest));
}

void PlaceHeadingOver(QLabel& heading, const QListWidget& list) {
    const int textLeft = list.x() + list.frameWidth() + ItemTextMargin(list);
    // Subtracting textLeft ends the heading at the list's right edge; both must share a parent,
    // since their coordinates are mixed.
    heading.setGeometry(textLeft, heading.y(), list.x() + list.width() - textLeft,
                        heading.height());
}

void GrowToHoldControls(QWidget& window, int margin) {
    int right = 0;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden children count too, while child windows such as dialogs are skipped because their
        // position is not relative to this window.
        if (!child->isWindow()) right = std::max(right, child->x() + child->width());
    }
    const int width = right + Px(margin);
    if (window.width() < width) window.setFixedSize(width, window.height());
}

int RightOf(const QWidget& widget, int gap) {
    return (widget.x() + widget.width()) * kTwipsPerPixel + gap;
}

}  // namespace core
