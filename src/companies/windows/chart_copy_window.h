// COPIAPC, "Copia archivi": copies the chart of accounts of the company in use into a year
// of another company whose chart is not started.
#pragma once

#include "companies/windows/other_company_window.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace companies {

class COPIAPC : public OtherCompanyYearDialog {
    Q_OBJECT
public:
    explicit COPIAPC(QWidget* parent = nullptr);

    QLabel* Label3;
    // Label1, Combo1 (target company), Label2, Combo2 (target year): OtherCompanyYearDialog.
    QCheckBox* Check4;  // "Piano dei conti"
    QCheckBox* Check1;  // "Clienti"
    QCheckBox* Check2;  // "Fornitori"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void Check4Click();
    void command1Click();
    void Command2Click();
};

}  // namespace companies
