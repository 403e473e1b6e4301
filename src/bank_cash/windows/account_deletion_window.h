// ANNCC "Cancellazione conto corrente": deletes a bank account that has no movement in the
// year. Modal.
#pragma once

#include <QDialog>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class ANNCC : public QDialog {
    Q_OBJECT
public:
    explicit ANNCC(QWidget* parent = nullptr);

    QComboBox* Combo1;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();
};

}  // namespace bank_cash
