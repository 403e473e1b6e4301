// cancella, "Cancellazione archivi": deletes one accounting year of another company.
#pragma once

#include "companies/windows/other_company_window.h"

class QPushButton;

namespace companies {

class cancella : public OtherCompanyYearDialog {
    Q_OBJECT
public:
    explicit cancella(QWidget* parent = nullptr);

    // Label1, Combo1 (company), Label2, Combo2 (year): OtherCompanyYearDialog.
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();
};

}  // namespace companies
