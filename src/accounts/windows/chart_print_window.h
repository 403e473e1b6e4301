// STPC "Stampa Piano dei Conti": prints the chart of accounts, alphabetical or by master,
// with each account's registered total.
#pragma once

#include <QWidget>

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace accounts {

class STPC : public QWidget {
    Q_OBJECT
public:
    explicit STPC(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Alfabetico"
    QRadioButton* Option2;  // "Per mastro"
    QCheckBox* Check3;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();  // the print, once "OK" is pressed
    void Command2Click();

private:
    core::PrintChoice* choice_;
};

}  // namespace accounts
