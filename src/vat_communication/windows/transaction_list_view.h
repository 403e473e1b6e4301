// The view of one TransactionList (XPLV1, FXPLV1, XPLV2, XPLV6, XPLV7, XPLV8): headings and
// rows of text cells in Courier New 9, selected rows on light grey, no editing in place, no
// sorting; its amount columns as wide as the widest figure they show (WidestEurosText). It shows a
// literal "&" once where the list holds "&&", redraws itself from the list after each change (or
// series of changes) and hands the user's selection back to it. Hidden columns (width 0) are never
// shown but keep their cells.
//
// Its model reads the list's rows as they are drawn: a load of tens of thousands of rows costs
// the view nothing per row (no item of its own holding a copy).
#pragma once

#include <QTreeView>
#include <vector>

#include "vat_communication/transaction_list.h"

class QItemSelection;

namespace vat_communication {

class TransactionListModel;

class TransactionListView : public QTreeView {
    Q_OBJECT
public:
    // `amountColumns`: the columns of the list's amounts (its ListFacts::amountCells).
    TransactionListView(TransactionList* list, bool multiSelect, std::vector<int> amountColumns,
                        QWidget* parent = nullptr);
    ~TransactionListView() override;

    TransactionList& list() { return *list_; }
    // Redraws the headings and the rows from the list, with the list's selected rows.
    void Refresh();

private:
    void takeSelection(const QItemSelection& selected, const QItemSelection& deselected);

    TransactionList* list_;
    std::vector<int> amountColumns_;
    TransactionListModel* model_;
    bool refreshing_ = false;
};

// The text as the view shows it: "&&" as one "&".
QString ShownText(const QString& text);

}  // namespace vat_communication
