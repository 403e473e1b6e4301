// The movements grid of VISMOVCC and VISMOVCA: a read-only grid in the field font with one
// fixed header row, the columns "Data", "Descrizione", "Dare", "Avere", "Saldo" (widths in
// twips 1350, 4900, 1400, 1400, 1400) and, for all accounts, "Riferimento" (4000). Amounts
// in and out are empty when zero, the balance always shown; equal dates of adjacent rows
// are merged into one cell of the date column.
#pragma once

#include <QTableWidget>
#include <vector>

#include "bank_cash/movement_lists.h"

namespace bank_cash {

class MovementsGrid : public QTableWidget {
    Q_OBJECT
public:
    MovementsGrid(QWidget* parent, bool withReference);

    // Replaces the rows (the header stays).
    void ShowRows(const std::vector<MovementRow>& rows);
    // The text of a cell of a movement row (row from 0).
    QString CellText(int row, int column) const;
    // How many rows the date cell of `row` spans (1 when not merged, 0 inside a merge).
    int DateSpan(int row) const;

private:
    int WidestFigureWidth(int column) const;
};

}  // namespace bank_cash
