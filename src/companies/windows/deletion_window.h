// cancella, "Cancellazione archivi": deletes one accounting year of another company. It offers
// every year of which a file stands (companies/year_deletion.h), so that a deletion stopped
// half-way is done again; OK without a year deletes a company none of whose years is left,
// and is refused for any other.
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
