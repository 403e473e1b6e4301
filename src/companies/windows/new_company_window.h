// APRIAZ, "Apertura archivi nuova azienda": a new company in a free slot of the company list,
// with the archives of its first accounting year. The company in use stays current.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace companies {

class APRIAZ : public QDialog {
    Q_OBJECT
public:
    explicit APRIAZ(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* text1;  // company name
    QLineEdit* Text2;  // address
    QLineEdit* text3;  // town
    QLineEdit* text4;  // VAT number
    QLineEdit* Text5;  // first accounting year
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

private:
    void formLoad();
    void Text5LostFocus();
};

}  // namespace companies
