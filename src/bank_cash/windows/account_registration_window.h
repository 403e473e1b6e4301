// REGCC "Registrazione conto corrente": registers a new bank account under a code from the
// counter "conto".
#pragma once

#include "bank_cash/windows/account_form_window.h"

namespace bank_cash {

class REGCC : public AccountFormWindow {
    Q_OBJECT
public:
    explicit REGCC(QWidget* parent = nullptr);

    void command1Click();
};

}  // namespace bank_cash
