// VISMOVCA "Movimenti cassa": the movements of every account between two dates in date
// order, with the running balance over all of them and each movement's account. The list is
// built when the to-date is left. Esc closes it.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class MovementsGrid;

class VISMOVCA : public QWidget {
    Q_OBJECT
public:
    explicit VISMOVCA(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data:"
    core::DateField* text1;
    QLabel* Label2;  // "Alla data:"
    core::DateField* text2;
    MovementsGrid* Grid1;

    // Validates both dates and rebuilds the grid; the grid stays when a date is refused.
    void FillCashMovementsGrid();
};

}  // namespace bank_cash
