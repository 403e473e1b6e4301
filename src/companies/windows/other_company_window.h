// The dialogs that work on another company while one is in use: the chart copy COPIAPC and the
// deletion of archives cancella choose another company and one of its years; the duplication
// DUPLICA makes a new company. What they share is written here once:
//
// - CompanyInUseDialog: every way out (OK, Annulla, Esc, the close box) reads the record of
//   the company in use again into the store's record of it, which the work on the other company
//   borrows.
// - OtherCompanyYearDialog: the choice itself. Label1 and Combo1 offer the company list without
//   the company in use; a click on Combo1 looks the chosen name up (a failed lookup reported
//   at the window's position) and lists in Combo2 the years of that company the window
//   offers. Where the four controls stand, the company caption, the lookup's position, which
//   years are offered and whether the current year is preselected are the window's own
//   (OtherCompanyYearLayout).
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "core/records/company_record.h"
#include "core/store/finds.h"

class QComboBox;
class QLabel;

namespace companies {

class CompanyInUseDialog : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    // A fixed-size dialog, its name and title given, centred on the screen with the background.
    CompanyInUseDialog(const char* name, const QString& title, int widthTwips, int heightTwips,
                       QWidget* parent);
};

struct OtherCompanyYearLayout {
    QString companyCaption;  // Label1
    int companyLabelTop;     // tops in twips of Label1, Combo1, Label2 and Combo2
    int companyTop;
    int yearLabelTop;
    int yearTop;
    int lookupPosition;       // status-check position of the company's lookup
    bool presetCurrentYear;  // Combo2 starts on the clock's year when it is listed
    QStringList (*years)(const QString& code);  // the years Combo2 offers, in order
};

class OtherCompanyYearDialog : public CompanyInUseDialog {
    Q_OBJECT
public:
    QLabel* Label1;
    QComboBox* Combo1;  // company
    QLabel* Label2;
    QComboBox* Combo2;  // year

    void Combo1Click();

    // The company chosen in Combo1, looked up again (FindListedCompany): its code is the
    // answer's id; not found when it is not listed, failed() when the list could not be read
    // (reported at `position` when one is given, else the caller's to tell).
    core::store::Found<core::CompanyRecord> chosenCompany(int position = 0) const;

protected:
    OtherCompanyYearDialog(const char* name, const QString& title, int widthTwips,
                           int heightTwips, const OtherCompanyYearLayout& layout, QWidget* parent);

private:
    OtherCompanyYearLayout layout_;
};

}  // namespace companies
