// STASCHE "Scheda contabile": prints the card of one account, every VAT register row booked
// on it between two registration dates, with their total. The window stays open with its
// fields after each print.
#pragma once

#include <QWidget>

#include "core/windows/date_field.h"

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace account_reports {

class STASCHE : public QWidget {
    Q_OBJECT
public:
    explicit STASCHE(QWidget* parent = nullptr);

    QLabel* Label1;    // "Conto"
    QLineEdit* text1;  // the account's name; F5 opens the accounts picker
    QLabel* Label2;    // "Dalla data:"
    core::DateField* Text2;
    QLabel* Label3;  // "Alla data:"
    core::DateField* text3;
    QCheckBox* Check1;  // "Anteprima di stampa"
    QPushButton* command1;
    QPushButton* Command2;

    void PrintAccountCard();  // command1: the account, the period, then the print
    void Command2Click();
    void text1LostFocus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    // The account typed is one: its id and name kept for the print; else a beep and the
    // focus back in it (nothing when the field is empty).
    bool AccountChosen();
    void PrintCard();

    core::PrintChoice* choice_;
    QString accountId_;
    QString accountName_;
};

}  // namespace account_reports
