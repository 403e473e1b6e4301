// The view of one TransactionList (XPLV1, FXPLV1, XPLV2, XPLV6, XPLV7, XPLV8): headings and
// rows of text cells in Courier New 9, selected rows on light grey, no editing in place, no
// sorting. It shows a literal "&" once where the list holds "&&", redraws itself from the
// list after each change (or series of changes) and hands the user's selection back to it.
// Hidden columns (width 0) are never shown but keep their cells.
#pragma once

#include <QTreeWidget>

#include "vat_communication/transaction_list.h"

namespace vat_communication {

class TransactionListView : public QTreeWidget {
    Q_OBJECT
public:
    TransactionListView(TransactionList* list, bool multiSelect, QWidget* parent = nullptr);
    ~TransactionListView() override;

    TransactionList& list() { return *list_; }
    // Redraws the headings and the rows from the list.
    void Refresh();

private:
    void takeSelection();

    TransactionList* list_;
    bool refreshing_ = false;
};

// The text as the view shows it: "&&" as one "&".
QString ShownText(const QString& text);

}  // namespace vat_communication
