// STASCHE "Scheda contabile": prints the card of one account, every VAT register row booked
// on it between two registration dates, with their total. The window stays open with its
// fields after each print.
#pragma once

#include <QWidget>

namespace platform {
class MaskedEdit;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace accountreports {

class STASCHE : public QWidget {
    Q_OBJECT
public:
    explicit STASCHE(QWidget* parent = nullptr);

    QLabel* Label1;    // "Conto"
    QLineEdit* text1;  // the account's name; F5 opens the accounts picker
    QLabel* Label2;    // "Dalla data:"
    platform::MaskedEdit* Text2;
    QLabel* Label3;  // "Alla data:"
    platform::MaskedEdit* text3;
    QCheckBox* Check1;  // "Anteprima di stampa"
    QPushButton* command1;
    QPushButton* Command2;

    void PrintAccountCard();  // command1
    void Command2Click();
    void text1LostFocus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
};

}  // namespace accountreports
