// TransactionList: one list of the VAT transactions communication as a plain model: its
// columns, and rows of a text (the first column), cells 1 to N (cell n under column n + 1;
// cell N, one past the last column, belongs to none and only travels with the working files),
// an alignment for the text and each cell, a hidden party code and a selected mark.
//
// Texts are kept in the lists' own form: a literal "&" is held doubled ("&&"); the view shows
// one "&" and the telematic file undoes the doubling where it writes a name.
//
// Rows are numbered from 1. A change calls the observer (the view's refresh) once, or once at
// the end of a Suspend()/Resume() series.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "vat_communication/row_cells.h"

namespace vat_communication {

enum class Alignment { Left, Right, Centre };

struct ListColumn {
    QString heading;
    int width = 0;              // pixels; 0 for a hidden column
    Alignment headingAlignment = Alignment::Left;
    int minimumWidth = 30;      // 0 for a hidden column
};

struct TransactionRow {
    QString text;
    RowCells cells;                     // cells 1..N at 0..N-1
    QList<Alignment> alignments;        // one per cell; rows made alike share one list
    QString partyCode;
    bool selected = false;

    bool operator==(const TransactionRow&) const = default;
};

class TransactionList {
public:
    void SetColumns(std::vector<ListColumn> columns);
    const std::vector<ListColumn>& columns() const { return columns_; }
    // N: the number of columns, and the number of cells of a row.
    int ColumnCount() const { return int(columns_.size()); }

    int RowCount() const { return int(rows_.size()); }
    const TransactionRow& Row(int position) const { return rows_.at(position - 1); }
    const std::vector<TransactionRow>& rows() const { return rows_; }

    // Adds an empty row (N empty cells, left-aligned) with its text; answers its position.
    int AddRow(const QString& text);
    // Adds a row as given, its cells made N long.
    int AddRow(TransactionRow row);
    void SetPartyCode(int position, const QString& code);
    void SetCell(int position, int cell, const QString& text, Alignment alignment = Alignment::Left);
    QString Cell(int position, int cell) const;
    void RemoveRow(int position);
    void ReplaceRows(std::vector<TransactionRow> rows);
    void Clear() { ReplaceRows({}); }
    // The user's selection; no observer call.
    void SetSelected(int position, bool selected) { rows_.at(position - 1).selected = selected; }

    void Suspend() { ++suspended_; }
    void Resume();
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    bool operator==(const TransactionList& other) const {
        return rows_ == other.rows_;
    }

private:
    void Changed();
    void Fit(TransactionRow& row) const;

    std::vector<ListColumn> columns_;
    std::vector<TransactionRow> rows_;
    std::function<void()> observer_;
    int suspended_ = 0;
    bool pending_ = false;
};

}  // namespace vat_communication
