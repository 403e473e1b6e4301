// DUPLICA, "Duplicazione azienda": a new company with the archives, data and values, of the
// company and year in use.
#pragma once

#include "companies/windows/other_company_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace companies {

class DUPLICA : public CompanyInUseDialog {
    Q_OBJECT
public:
    explicit DUPLICA(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* text1;       // name of the new company
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

private:
    void formLoad();
};

}  // namespace companies
