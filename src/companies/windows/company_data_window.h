// REGDATI, "Variazione dati aziendali": the name, address, town and VAT number of the
// company in use, changed in its slot of the company list. A new name must not be held by
// another company.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace companies {

class REGDATI : public QWidget {
    Q_OBJECT
public:
    explicit REGDATI(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* text1;  // company name
    QLineEdit* text2;  // address
    QLineEdit* text3;  // town
    QLineEdit* text4;  // VAT number
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

private:
    void formLoad();
};

}  // namespace companies
