/*
 * Shows the name, address, town and VAT number of the company in use and stores what the user
 * changes. The constructor builds the controls and ends with formLoad, which fills the fields from
 * the store's record. OK hands the four texts to ChangeCompanyData, which decides the outcome; a
 * saved change is then copied to the store's record and the main window, and the window closes.
 * Other outcomes leave the window open with the typed text.
 */
#include "companies/windows/company_data_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/company_data_change.h"
#include "companies/windows/company_fields.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"

namespace companies {

// Status-check position of the read at opening.
constexpr int kCompanyReadPosition = 446;

REGDATI::REGDATI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGDATI"));
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    setFixedSize(core::Px(7800), core::Px(3000));

    // The names on the left must stand in the order of the returned tuple, caption before field,
    // row by row.
    std::tie(Label1, text1, Label2, text2, Label3, text3, Label4, text4) =
        MakeCompanyFields(this, 1650, 1950, "text2");

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 4350, 6000, 2250, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &REGDATI::command1Click);
    connect(Command2, &QPushButton::clicked, this, &REGDATI::Command2Click);

    for (QLineEdit* field : {text1, text2, text3, text4}) core::InstallEditPopup(field);
    // A plain QWidget, unlike a QDialog, has no Esc handling of its own.
    core::PressOnEscape(this, Command2);

    formLoad();
}

void REGDATI::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // The fields are filled from CompanyInUse, not from `read`: after a failed read they show the
    // record the store already held.
    const auto read = core::store::FindId<core::CompanyRecord>(core::gCompanyCode);
    if (read) core::store::KeepCompanyInUse(*read);
    core::CheckStatus(read.status, core::kOpRead, core::kArchiveCompanies, kCompanyReadPosition);
    const core::CompanyRecord& company = core::store::CompanyInUse();
    text1->setText(company.companyName);
    text2->setText(company.address);
    text3->setText(company.town);
    text4->setText(company.vatNumber);
    text1->setFocus();
}

void REGDATI::command1Click() {
    const CompanyDataChange change = ChangeCompanyData(
        core::gCompanyCode, {text1->text(), text2->text(), text3->text(), text4->text()});
    // Saved is the one case that leaves the switch; the others return, so the code below it never
    // runs for a change that was not stored.
    switch (change.outcome) {
        case CompanyDataOutcome::Saved: break;
        case CompanyDataOutcome::EmptyName:
            core::Refuse(QStringLiteral("La ragione sociale non è stata inserita"));
            text1->setFocus();
            return;
        case CompanyDataOutcome::NameTaken:
            core::Refuse(QStringLiteral("Ragione sociale già registrata"));
            return;
        case CompanyDataOutcome::Failed:
            return;  // told by the status check; the fields keep what was typed
    }
    // Only a stored change reaches the company in use and the main window's company field.
    core::store::KeepCompanyInUse(change.record);
    // This Label4 belongs to the main window, not to this one, whose own Label4 is the VAT
    // number's caption.
    if (auto* label = core::mainframe::Control<QLabel>(QStringLiteral("Label4")))
        label->setText(change.record.companyName);
    close();
}

void REGDATI::Command2Click() { close(); }

}  // namespace companies
