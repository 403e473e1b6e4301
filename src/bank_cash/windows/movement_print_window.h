// The movement print windows: STAMOVCC "Stampa movimenti c/c e cassa contante" (one account,
// chosen in combo1) and STAMOVCA "Stampa movimenti cassa" (all accounts, with check2 "Stampa
// anche riferimento" for each movement's account, printed landscape). One window class, the
// differences in movement_report.h.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace core {
class PrintChoice;
}  // namespace core

namespace bank_cash {

class MovementPrintWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* Label3 = nullptr;     // "Conto corrente/cassa contante" (STAMOVCC)
    QComboBox* combo1 = nullptr;  // the account (STAMOVCC)
    QLabel* Label1;               // "Dalla data:"
    core::DateField* text1;
    QLabel* Label2;  // "Alla data:"
    core::DateField* text2;
    QCheckBox* Check1;            // "Anteprima di stampa"
    QCheckBox* check2 = nullptr;  // "Stampa anche riferimento" (STAMOVCA)
    QPushButton* command1;        // "OK"
    QPushButton* Command2;        // "&Annulla"

    // "OK": the account chosen, the dates, then the print.
    void command1Click();
    void Command2Click();

protected:
    explicit MovementPrintWindow(bool oneAccount, QWidget* parent);

private:
    void PrintMovements();

    bool oneAccount_;
    core::PrintChoice* choice_;
};

class STAMOVCC : public MovementPrintWindow {
    Q_OBJECT
public:
    explicit STAMOVCC(QWidget* parent = nullptr) : MovementPrintWindow(true, parent) {}
};

class STAMOVCA : public MovementPrintWindow {
    Q_OBJECT
public:
    explicit STAMOVCA(QWidget* parent = nullptr) : MovementPrintWindow(false, parent) {}
};

}  // namespace bank_cash
