/*
 * Keeps one list's rows fitted to its columns and tells the observer of changes. Every change made
 * here reaches Changed(), which calls the observer at once or, inside a Suspend() series, only
 * sets pending_ for Resume() to act on.
 */
#include "vat_communication/transaction_list.h"

namespace vat_communication {

void TransactionList::SetColumns(std::vector<ListColumn> columns) {
    columns_ = std::move(columns);
    for (TransactionRow& row : rows_) Fit(row);
    Changed();
}

void TransactionList::Fit(TransactionRow& row) const {
    const int n = ColumnCount();
    row.cells.resize(n);
    // Resized only when it must be: a shared list resized is copied.
    if (row.alignments.size() != n) row.alignments.resize(n, Alignment::Left);
}

int TransactionList::AddRow(const QString& text) {
    TransactionRow row;
    row.text = text;
    return AddRow(std::move(row));
}

int TransactionList::AddRow(TransactionRow row) {
    Fit(row);
    rows_.push_back(std::move(row));
    Changed();
    return RowCount();
}

void TransactionList::SetPartyCode(int position, const QString& code) {
    rows_.at(position - 1).partyCode = code;
    Changed();
}

// Position and cell both count from 1: cell 1 is index 0 and stands under the second column, the
// first being the row's own text.
void TransactionList::SetCell(int position, int cell, const QString& text, Alignment alignment) {
    TransactionRow& row = rows_.at(position - 1);
    row.cells.Set(cell - 1, text);
    row.alignments[cell - 1] = alignment;
    Changed();
}

QString TransactionList::Cell(int position, int cell) const {
    return rows_.at(position - 1).cells.value(cell - 1);
}

void TransactionList::RemoveRow(int position) {
    rows_.erase(rows_.begin() + (position - 1));
    Changed();
}

void TransactionList::ReplaceRows(std::vector<TransactionRow> rows) {
    rows_ = std::move(rows);
    for (TransactionRow& row : rows_) Fit(row);
    Changed();
}

// Series nest: after two Suspend() calls the first Resume() only counts down and the second makes
// the one call. A series without changes makes none.
void TransactionList::Resume() {
    if (suspended_ > 0 && --suspended_ == 0 && pending_) {
        pending_ = false;
        if (observer_) observer_();
    }
}

void TransactionList::Changed() {
    if (suspended_ > 0) {
        pending_ = true;
        return;
    }
    if (observer_) observer_();
}

}  // namespace vat_communication
