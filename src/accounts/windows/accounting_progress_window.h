// PROGRES "Progressivi contabili": shows the last purchase protocol number ("prot1") and the
// months up to which the purchase and sales VAT registers were printed definitively
// ("regia1", "regiv1"); the protocol number can be corrected after "&Variazione".
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

class PROGRES : public QWidget {
    Q_OBJECT
public:
    explicit PROGRES(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* nprot;  // nprot(1)
    QLabel* ria;       // ria(1)
    QLabel* riv;       // riv(1)
    QPushButton* command1;  // "&Variazione"
    QPushButton* command2;  // "OK"

    void command1Click();
    void command2Click();

private:
    void formLoad();
    QString readMonthName(const char* counter, int position);
};

// The numeric field's value as a whole number: Italian or plain decimals, a half going to
// the even neighbour (2,5 gives 2; 3,5 gives 4). 0 for a text that is no number; a figure
// beyond the 32-bit count gives the count's nearest end.
int WholeNumberOfField(const QString& text);

}  // namespace accounts
