#include "vat_communication/transaction_list_view.h"

#include <QHeaderView>
#include <QItemSelection>

#include "vat_communication/communication_lists.h"

namespace vat_communication {

namespace {
Qt::Alignment QtAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

QString ShownText(const QString& text) {
    return text.contains(QLatin1Char('&')) ? SingleAmpersands(text) : text;
}

TransactionListView::TransactionListView(TransactionList* list, bool multiSelect, QWidget* parent)
    : QTreeWidget(parent), list_(list) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    setFont(font);
    header()->setFont(font);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setStyleSheet(QStringLiteral(
        "QTreeView::item:selected { background: rgb(192, 192, 192); color: black; }"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { takeSelection(); });
    list_->SetObserver([this] { Refresh(); });
    Refresh();
}

TransactionListView::~TransactionListView() { list_->SetObserver({}); }

void TransactionListView::Refresh() {
    refreshing_ = true;
    const std::vector<ListColumn>& columns = list_->columns();
    setColumnCount(int(columns.size()));
    QStringList headings;
    for (const ListColumn& c : columns) headings << c.heading;
    setHeaderLabels(headings);
    for (int c = 0; c < int(columns.size()); ++c) {
        headerItem()->setTextAlignment(c, QtAlignment(columns[c].headingAlignment));
        setColumnHidden(c, columns[c].width == 0);
        if (columns[c].width > 0) setColumnWidth(c, std::max(columns[c].width, columns[c].minimumWidth));
    }
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(list_->RowCount());
    for (const TransactionRow& row : list_->rows()) {
        auto* item = new QTreeWidgetItem;
        // The last column with a text first, so that the item's lists take their length at
        // once; an empty cell and a left-aligned one are left as the item has them (no text,
        // the view's left alignment), which saves the allocations of a large list.
        int last = int(columns.size()) - 1;
        while (last > 0 && row.cells.value(last - 1).isEmpty()) --last;
        if (last > 0) item->setText(last, ShownText(row.cells.at(last - 1)));
        item->setText(0, ShownText(row.text));
        for (int c = 1; c < int(columns.size()); ++c) {
            const QString& cell = c - 1 < row.cells.size() ? row.cells.at(c - 1) : QString();
            if (c < last && !cell.isEmpty()) item->setText(c, ShownText(cell));
            const Alignment alignment = row.alignments.at(c - 1);
            if (alignment != Alignment::Left) item->setTextAlignment(c, QtAlignment(alignment));
        }
        items << item;
    }
    addTopLevelItems(items);
    // The selected rows in one call, a range for each run of them: selecting row by row makes
    // Qt look each row up and merge each range, which grows with the list.
    QItemSelection selection;
    const std::vector<TransactionRow>& rows = list_->rows();
    for (int r = 0; r < int(rows.size());) {
        if (!rows[r].selected) {
            ++r;
            continue;
        }
        const int first = r;
        while (r < int(rows.size()) && rows[r].selected) ++r;
        selection.select(model()->index(first, 0), model()->index(r - 1, 0));
    }
    if (!selection.isEmpty())
        selectionModel()->select(selection,
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    refreshing_ = false;
}

void TransactionListView::takeSelection() {
    if (refreshing_) return;
    for (int r = 0; r < topLevelItemCount(); ++r) list_->SetSelected(r + 1, topLevelItem(r)->isSelected());
}

}  // namespace vat_communication
