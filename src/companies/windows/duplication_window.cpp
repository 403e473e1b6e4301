/*
 * Asks for the name of a new company and has DuplicateCompany fill it from the company and year in
 * use. The constructor proposes a name through formLoad; OK checks the name, asks for confirmation
 * and then turns the result of the duplication into a message or into closing. A refused or failed
 * duplication leaves the dialog open. Both accept and reject pass through
 * CompanyInUseDialog::done, which reloads the company in use.
 */
#include "companies/windows/duplication_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/archives_in_the_way.h"
#include "companies/company_duplication.h"
#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/value_domains.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace companies {

DUPLICA::DUPLICA(QWidget* parent)
    : CompanyInUseDialog("DUPLICA", QStringLiteral("Duplicazione azienda"), 7800, 3150, parent) {
    // The text is longer than one line of the label, hence the height of 720 twips and the word
    // wrap.
    Label1 =
        core::MakeLabel(this, "Label1",
                        QStringLiteral("Viene creata una nuova azienda con gli stessi archivi, "
                                       "sia dati che valori, dell'azienda e dell'anno contabile "
                                       "corrente."),
                        300, 210, 7200, 720);
    Label1->setWordWrap(true);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Descrizione nuova azienda"), 300, 1140,
                             4500, 300);
    text1 = core::MakeTextField(this, "text1", 40, 300, 1500, 7200, 360);
    core::InstallEditPopup(text1);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 4350, 6000, 2400, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &DUPLICA::command1Click);
    connect(Command2, &QPushButton::clicked, this, &DUPLICA::Command2Click);
    formLoad();
}

void DUPLICA::formLoad() {
    // The proposal is cut to the 40 characters text1 is made for: "COPIA " takes 6, so at most the
    // first 34 of the current name remain.
    text1->setText((QStringLiteral("COPIA ") + core::store::CompanyInUse().companyName).left(40));
    text1->setFocus();
}

void DUPLICA::command1Click() {
    const QString name = text1->text();
    // A name of blanks (or of invisible characters) is no name: it would list as an empty line
    // among the companies.
    if (name.trimmed().isEmpty() || !core::InDomain(core::Domain::Name, name)) {
        core::Refuse(QStringLiteral("Non è stata inserita la descrizione"));
        text1->setFocus();
        return;
    }
    // The name is checked before the question, so the user never confirms an operation that would
    // then be refused for an empty name. An answer other than yes leaves the dialog open.
    if (core::ShowMessage(QStringLiteral("Confermare l'operazione ?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    // Handed to the duplication by address and read back for the FilesInTheWay message.
    QStringList inTheWay;
    switch (DuplicateCompany(name, nullptr, &inTheWay)) {
    case DuplicationResult::NameTaken:
        core::Refuse(QStringLiteral("Archivi già creati con la stessa descrizione"));
        return;
    case DuplicationResult::NoSlot:
        core::Refuse(QStringLiteral("Non si possono aprire più aziende"), QStringLiteral("Vemla"));
        return;
    case DuplicationResult::FilesInTheWay:
        core::Refuse(SlotsInTheWayText(inTheWay), QStringLiteral("Vemla"));
        return;
    case DuplicationResult::CopyFailed:
    case DuplicationResult::SlotNotListed:
        // Nothing of the copy is left: the window stays, with the name typed, for another try.
        core::ShowMessage(QStringLiteral("Duplicazione non effettuata"), core::kStyleExclamation,
                          QStringLiteral("Errore"));
        return;
    case DuplicationResult::Duplicated:
        // Duplicated is the one result that closes the dialog as accepted.
        accept();
        return;
    }
}

void DUPLICA::Command2Click() { reject(); }

}  // namespace companies
