/*
 * Provides the shared frame of the dialogs that work beside the company in use, and the choice of
 * another company and year. The company list is filled once, in the constructor; the year list is
 * rebuilt from the layout's `years` function each time the user picks a company. Closing goes
 * through done, which restores the current company's record.
 */
#include "companies/windows/other_company_window.h"

#include <QComboBox>
#include <QLabel>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "core/runtime.h"
#include "core/windows/window_controls.h"
#include "platform/drop_down_list.h"

namespace companies {

CompanyInUseDialog::CompanyInUseDialog(const char* name, const QString& title, int widthTwips,
                                       int heightTwips, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setFixedSize(core::Px(widthTwips), core::Px(heightTwips));
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
}

// The reload comes before QDialog::done, which emits the finished, accepted and rejected signals,
// so their handlers run after it.
void CompanyInUseDialog::done(int result) {
    ReloadCurrentCompany();
    QDialog::done(result);
}

OtherCompanyYearDialog::OtherCompanyYearDialog(const char* name, const QString& title,
                                               int widthTwips, int heightTwips,
                                               const OtherCompanyYearLayout& layout,
                                               QWidget* parent)
    : CompanyInUseDialog(name, title, widthTwips, heightTwips, parent), layout_(layout) {
    Label1 = core::MakeLabel(this, "Label1", layout.companyCaption, 300, layout.companyLabelTop,
                             3000, 300);
    Combo1 =
        core::Place(new platform::DropDownList(this), "Combo1", 300, layout.companyTop, 6300, 390);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Anno di lavoro"), 300,
                             layout.yearLabelTop, 3000, 300);
    Combo2 =
        core::Place(new platform::DropDownList(this), "Combo2", 300, layout.yearTop, 1650, 390);
    // activated comes from the user's choice alone, even of the same entry again; setting the
    // index in code does not start a lookup.
    connect(Combo1, &QComboBox::activated, this, &OtherCompanyYearDialog::Combo1Click);
    Combo1->addItems(OtherCompanyNames());
    // Adding items to an empty combo box selects the first one; -1 makes the user choose.
    Combo1->setCurrentIndex(-1);
}

void OtherCompanyYearDialog::Combo1Click() {
    if (Combo1->currentText().isEmpty()) return;
    // Cleared before the lookup, so a failed one does not leave the previous company's years on
    // offer.
    Combo2->clear();
    const auto company = chosenCompany(layout_.lookupPosition);
    if (!company) return;
    Combo2->addItems(layout_.years(company.id));
    // findText gives -1 for a year not listed, which also means no selection: with 2022 and 2023
    // offered and a clock in 2024, Combo2 starts empty.
    Combo2->setCurrentIndex(
        layout_.presetCurrentYear
            ? Combo2->findText(QString::number(core::runtime::Now().date().year()))
            : -1);
}

core::store::Found<core::CompanyRecord> OtherCompanyYearDialog::chosenCompany(int position) const {
    QString code;
    return FindListedCompany(Combo1->currentText(), code, position);
}

}  // namespace companies
