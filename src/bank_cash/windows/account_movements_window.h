// VISMOVCC "Movimenti conto corrente/cassa contante": the movements of one account in date
// order with their running balance. Esc closes it.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class MovementsGrid;

class VISMOVCC : public QWidget {
    Q_OBJECT
public:
    explicit VISMOVCC(QWidget* parent = nullptr);

    QLabel* Label1;  // "Conto corrente/cassa contante"
    QComboBox* combo1;
    MovementsGrid* Grid1;

    void combo1Click();
};

}  // namespace bank_cash
