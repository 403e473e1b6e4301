/*
 * Asks for the name of a new company and has DuplicateCompany copy the current company's archives
 * of the year under it. The constructor proposes a name made from gCompanyReadBuffer, which must
 * already hold the company in use. After a confirmation, command1Click turns the outcome into a
 * message and either closes the dialog or leaves it open.
 */
#include "companies/duplication_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/company_duplication.h"
#include "companies/company_list.h"
#include "companies/window_setup.h"
#include "core/archives.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/runtime.h"

namespace companies {

DUPLICA::DUPLICA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DUPLICA"));
    setWindowTitle(QStringLiteral("Duplicazione azienda"));
    setFixedSize(520, 210);

    Label1 = new QLabel(QStringLiteral("Viene creata una nuova azienda con gli stessi archivi, "
                                       "sia dati che valori, dell'azienda e dell'anno contabile "
                                       "corrente."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(20, 14, 480, 48);
    Label2 = new QLabel(QStringLiteral("Descrizione nuova azienda"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 76, 300, 20);
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    // The same limit as the name field of REGDATI, so a name given here can be edited there in
    // full.
    text1->setMaxLength(40);
    text1->setFont(FieldFont());
    text1->setGeometry(20, 100, 480, 24);
    InstallEditPopup(text1);

    const OkCancel buttons = AddOkCancel(this, 290, 160);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &DUPLICA::command1Click);
    connect(Command2, &QPushButton::clicked, this, &DUPLICA::Command2Click);
    formLoad();
}

void DUPLICA::formLoad() {
    PlaceCentred(*this);
    // The prefix takes six characters, so a 40-character name would make 46 and loses its last six
    // to the cut.
    text1->setText((QStringLiteral("COPIA ") + gCompanyReadBuffer.companyName).left(40));
    text1->setFocus();
}

void DUPLICA::command1Click() {
    const QString name = text1->text();
    if (name.isEmpty()) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Non è stata inserita la descrizione"), kStyleExclamation,
                    QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    // Asked before anything is written: any answer but yes returns to the dialog with the typed
    // name still in place.
    if (ShowMessage(QStringLiteral("Confermare l'operazione ?"), kStyleQuestionNoDefault,
                    QString()) != kAnswerYes)
        return;
    // The slot claim, the copies and the listing all happen inside this call, which has closed and
    // reopened the session archives by the time it answers.
    switch (DuplicateCompany(name)) {
    // The dialog stays open after this refusal, so the user can type another name and try again.
    case DuplicationResult::NameTaken:
        runtime::Beep();
        ShowMessage(QStringLiteral("Archivi già creati con la stessa descrizione"),
                    kStyleExclamation, QStringLiteral("Errore"));
        return;
    case DuplicationResult::NoSlot:
        runtime::Beep();
        ShowMessage(QStringLiteral("Non si possono aprire più aziende"), kStyleExclamation,
                    QStringLiteral("Vemla"));
        return;
    // DuplicateCompany has already reported the failed copy and removed the copies it made, so the
    // dialog only tells the outcome and closes.
    case DuplicationResult::CopyFailed:
        ShowMessage(QStringLiteral("Duplicazione non effettuata"), kStyleExclamation,
                    QStringLiteral("Errore"));
        accept();
        return;
    case DuplicationResult::Duplicated:
        accept();
        return;
    }
}

void DUPLICA::Command2Click() { reject(); }

// Reached by accept, reject and Escape alike, so the current company's record is read again even
// when nothing was duplicated.
void DUPLICA::done(int result) {
    ReloadCurrentCompany();
    QDialog::done(result);
}

}  // namespace companies
