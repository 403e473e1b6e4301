// SITCC "Situazione conti correnti e cassa contante": the balance of every bank account,
// their total, the cash account and the grand total, as they stand when it opens. Esc
// closes it.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class SITCC : public QWidget {
    Q_OBJECT
public:
    explicit SITCC(QWidget* parent = nullptr);

    QLabel* Label1;  // the heading over the balances
    QListWidget* List1;
};

}  // namespace bank_cash
