/*
 * Draws a transaction list through a model that keeps no rows of its own, and keeps the selection
 * of list and view in step. The list's observer calls Refresh, which resets the model, sets the
 * column widths and selects again the rows the list marks as selected. In the other direction a
 * selection made in the view passes through takeSelection into the list. The refreshing_ flag
 * separates the two, so that a redraw is not taken for a choice by the user.
 */
#include "vat_communication/windows/transaction_list_view.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelection>
#include <algorithm>
#include <utility>

#include "core/windows/domain_fields.h"
#include "vat_communication/communication_lists.h"

namespace vat_communication {

namespace {
// The vertical centring is added each time because the value replaces the view's whole default
// alignment, not just its horizontal part.
Qt::Alignment QtAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

// The list as the view's model: the row's text in the first column and cell n in column n + 1
// as ShownText, a cell left empty without a text, and the cells that are not left-aligned with
// their alignment. Its rows and columns are counted at each Reset (the view's Refresh), so
// that a list changed inside a Suspend()/Resume() series is drawn only as far as it reaches
// until the view is refreshed.
class TransactionListModel : public QAbstractTableModel {
public:
    explicit TransactionListModel(const TransactionList* list, QObject* parent)
        : QAbstractTableModel(parent), list_(list) {}

    // The counts are taken between the begin and end calls, since Qt expects a model's size to
    // change only when announced. The reset also drops the view's selection, which Refresh then
    // restores.
    void Reset() {
        beginResetModel();
        rows_ = list_->RowCount();
        columns_ = list_->ColumnCount();
        endResetModel();
    }

    // A valid parent gets no children: the tree view would otherwise look for a subtree under each
    // row.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row();
        const int column = index.column();
        // Checked against the list as it is now, not the counts of the last Reset. If the list
        // went from 10 rows to 4 and the view is not yet refreshed, rows 4 to 9 are drawn blank
        // instead of being read past the end.
        if (!index.isValid() || row >= list_->RowCount() || column >= list_->ColumnCount())
            return {};
        const TransactionRow& shown = list_->rows()[std::size_t(row)];
        // This is -1 for the first column, so the branches below must deal with column 0 before
        // they use it as an index.
        const int cell = column - 1;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                if (column == 0) return ShownText(shown.text);
                if (cell < shown.cells.size() && !shown.cells.View(cell).isEmpty())
                    return ShownText(shown.cells.at(cell));
                return {};
            case Qt::TextAlignmentRole:
                // The alignments have their own bound, so a row with fewer alignments than cells
                // falls back to the left.
                if (column > 0 && cell < shown.alignments.size() &&
                    shown.alignments.at(cell) != Alignment::Left)
                    return QVariant::fromValue(QtAlignment(shown.alignments.at(cell)));
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= list_->ColumnCount())
            return {};
        const ListColumn& column = list_->columns()[std::size_t(section)];
        if (role == Qt::DisplayRole) return column.heading;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(QtAlignment(column.headingAlignment));
        return {};
    }

private:
    const TransactionList* list_;
    int rows_ = 0;
    int columns_ = 0;
};

// A text without "&" is returned as it is, which spares most drawing calls the conversion.
QString ShownText(const QString& text) {
    return text.contains(QLatin1Char('&')) ? SingleAmpersands(text) : text;
}

TransactionListView::TransactionListView(TransactionList* list, bool multiSelect,
                                         std::vector<int> amountColumns, QWidget* parent)
    : QTreeView(parent),
      list_(list),
      amountColumns_(std::move(amountColumns)),
      model_(new TransactionListModel(list, this)) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets Qt measure one row and use its height for the rest, which matters with very long lists.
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
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the wrong object.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                takeSelection(selected, deselected);
            });
    list_->SetObserver([this] { Refresh(); });
    Refresh();
}

// The observer holds a pointer to this view, so it is taken off here. The list must therefore
// still exist when the view is destroyed.
TransactionListView::~TransactionListView() { list_->SetObserver({}); }

void TransactionListView::Refresh() {
    // Raised until the end, because the select call below emits selectionChanged and takeSelection
    // would write the same marks back into the list.
    refreshing_ = true;
    model_->Reset();
    const std::vector<ListColumn>& columns = list_->columns();
    const int amountWidth = core::CellWidthShowing(font(), WidestEurosText());
    for (int c = 0; c < int(columns.size()); ++c) {
        // Set in both directions, so a column whose width is no longer 0 appears again.
        setColumnHidden(c, columns[c].width == 0);
        if (columns[c].width == 0) continue;
        const bool amounts =
            std::find(amountColumns_.begin(), amountColumns_.end(), c) != amountColumns_.end();
        // The widest of the three wins: a width of 80, a minimum of 60 and an amount width of 110
        // give 110.
        setColumnWidth(
            c, std::max({columns[c].width, columns[c].minimumWidth, amounts ? amountWidth : 0}));
    }
    // The selected rows in one call, a range for each run of them: selecting row by row makes
    // Qt merge each range, which grows with the list.
    QItemSelection selection;
    const std::vector<TransactionRow>& rows = list_->rows();
    for (int r = 0; r < int(rows.size());) {
        if (!rows[r].selected) {
            ++r;
            continue;
        }
        // With rows 2, 3, 4 and 7 selected, the loop adds the ranges 2 to 4 and 7 to 7. Only
        // column 0 is named, and the Rows flag below widens each range to the full row.
        const int first = r;
        while (r < int(rows.size()) && rows[r].selected) ++r;
        selection.select(model_->index(first, 0), model_->index(r - 1, 0));
    }
    if (!selection.isEmpty())
        selectionModel()->select(selection,
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    refreshing_ = false;
}

// Receives only what changed, not the whole selection, so rows in neither set keep their mark in
// the list.
void TransactionListView::takeSelection(const QItemSelection& selected,
                                        const QItemSelection& deselected) {
    if (refreshing_) return;
    const auto mark = [this](const QItemSelection& ranges, bool on) {
        for (const QItemSelectionRange& range : ranges)
            for (int r = range.top(); r <= range.bottom() && r < list_->RowCount(); ++r)
                list_->SetSelected(r + 1, on);
    };
    mark(deselected, false);
    mark(selected, true);
}

}  // namespace vat_communication
