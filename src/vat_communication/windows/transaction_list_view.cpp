#include "vat_communication/windows/transaction_list_view.h"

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

// A row of the view: the list's row as it was when the view was refreshed, its texts shared
// with it rather than set one by one into the item (a text and an alignment set cost the item
// a value each, several allocations a row, which a list of many rows waits for). It shows the
// row's text in the first column and cell n in column n + 1 as ShownText, a cell left empty
// without a text, and the cells that are not left-aligned with their alignment; everything
// else is the item's own.
class RowItem : public QTreeWidgetItem {
public:
    RowItem(const TransactionRow& row, int columns)
        : text_(row.text), cells_(row.cells), alignments_(row.alignments), columns_(columns) {}

    QVariant data(int column, int role) const override {
        const bool cell = column >= 1 && column < columns_;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                if (column == 0) return ShownText(text_);
                if (cell && column - 1 < cells_.size() && !cells_.View(column - 1).isEmpty())
                    return ShownText(cells_.at(column - 1));
                return {};
            case Qt::TextAlignmentRole:
                if (cell && alignments_.at(column - 1) != Alignment::Left)
                    return QVariant::fromValue(QtAlignment(alignments_.at(column - 1)));
                return {};
            default:
                return QTreeWidgetItem::data(column, role);
        }
    }

private:
    QString text_;
    RowCells cells_;
    QList<Alignment> alignments_;
    int columns_;
};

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
    for (const TransactionRow& row : list_->rows()) items << new RowItem(row, int(columns.size()));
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
