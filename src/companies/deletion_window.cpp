/*
 * Asks for another company and one of its years, then deletes that year after two confirmations.
 * Choosing a company in Combo1 fills Combo2 with its years; command1Click requires both choices,
 * finds the company's code again and calls DeleteCompanyYear. Every close goes through done, which
 * reloads the record of the company in use.
 */
#include "companies/deletion_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "companies/year_deletion.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/window_controls.h"

namespace companies {

cancella::cancella(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cancella"));
    setWindowTitle(QStringLiteral("Cancellazione archivi"));
    setFixedSize(core::Px(6900), core::Px(3000));

    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Azienda"), 300, 240, 3000, 300);
    Combo1 = core::Place(new QComboBox(this), "Combo1", 300, 570, 6300, 390);
    Label2 =
        core::MakeLabel(this, "Label2", QStringLiteral("Anno di lavoro"), 300, 1140, 3000, 300);
    Combo2 = core::Place(new QComboBox(this), "Combo2", 300, 1470, 1650, 390);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 3450, 5100, 2250, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;

    // The activated signal comes from the user's choice only, so the setCurrentIndex call in
    // formLoad does not set off a lookup.
    connect(Combo1, &QComboBox::activated, this, &cancella::Combo1Click);
    connect(command1, &QPushButton::clicked, this, &cancella::command1Click);
    connect(Command2, &QPushButton::clicked, this, &cancella::Command2Click);
    formLoad();
}

void cancella::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    Combo1->addItems(OtherCompanyNames());
    // Filling an empty combo box selects its first entry; -1 undoes that, so the user must choose
    // and the empty-text check in command1Click holds.
    Combo1->setCurrentIndex(-1);
}

void cancella::Combo1Click() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    // Cleared before the lookup, so that a failed one cannot leave the previous company's years on
    // offer.
    Combo2->clear();
    QString code;
    if (!FindListedCompany(name, code, 418)) return;
    Combo2->addItems(CompanyYears(code, kFirstListedYear, kLastListedYear));
    // No year is preselected either: a deletion needs a deliberate choice.
    Combo2->setCurrentIndex(-1);
}

void cancella::command1Click() {
    if (Combo1->currentText().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata selezionata l'azienda"));
        return;
    }
    const QString year = Combo2->currentText();
    if (year.isEmpty()) {
        core::Refuse(QStringLiteral("Non è stato selezionato l'anno"));
        return;
    }
    QString code;
    // Combo1Click keeps no code, so the name is looked up again; if it is not found, neither
    // question is asked.
    if (!FindListedCompany(Combo1->currentText(), code, 420)) return;
    if (core::ShowMessage(QStringLiteral("Confermare la cancellazione ?"),
                          core::kStyleQuestionNoDefault,
                          QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    if (core::ShowMessage(
            QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente "
                           "persi."),
            core::kStyleQuestionNoDefault, QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    DeleteCompanyYear(code, year);
    accept();
}

void cancella::Command2Click() { reject(); }

// QDialog brings accept, reject and Escape here. The reload runs before the base call, so the
// record is back before the dialog reports that it has finished.
void cancella::done(int result) {
    ReloadCurrentCompany();
    QDialog::done(result);
}

}  // namespace companies
