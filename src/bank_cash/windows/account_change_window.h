// VARCC "Variazione dati conto corrente": changes the data of a bank account chosen in the
// list above the card; the account keeps its code and its movements total.
#pragma once

#include "bank_cash/windows/account_form_window.h"
#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class VARCC : public AccountFormWindow {
    Q_OBJECT
public:
    explicit VARCC(QWidget* parent = nullptr);

    QComboBox* combo1;

    void combo1Click();
    void command1Click();

    // The id of the account loaded in the card ("" when none).
    QString loadedId() const { return loadedId_; }

protected:
    QString OwnAccountId() const override { return loadedId_; }

private:
    void fillList();
    QString loadedId_;
};

}  // namespace bank_cash
