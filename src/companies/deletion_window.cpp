#include "companies/deletion_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "companies/other_companies.h"
#include "companies/company_list.h"
#include "companies/window_setup.h"
#include "companies/year_deletion.h"
#include "core/message_window.h"
#include "core/runtime.h"

namespace companies {

cancella::cancella(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cancella"));
    setWindowTitle(QStringLiteral("Cancellazione archivi"));
    setFixedSize(460, 200);

    Label1 = new QLabel(QStringLiteral("Azienda"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 16, 200, 20);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(20, 38, 420, 26);
    Label2 = new QLabel(QStringLiteral("Anno di lavoro"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 76, 200, 20);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(20, 98, 110, 26);

    const OkCancel buttons = AddOkCancel(this, 230, 150);
    command1 = buttons.ok;
    Command2 = buttons.cancel;

    connect(Combo1, &QComboBox::activated, this, &cancella::Combo1Click);
    connect(command1, &QPushButton::clicked, this, &cancella::command1Click);
    connect(Command2, &QPushButton::clicked, this, &cancella::Command2Click);
    formLoad();
}

void cancella::formLoad() {
    PlaceCentred(*this);
    Combo1->addItems(OtherCompanyNames());
    Combo1->setCurrentIndex(-1);
}

void cancella::Combo1Click() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    Combo2->clear();
    QString code;
    if (!FindListedCompany(name, code, 418)) return;
    Combo2->addItems(CompanyYears(code, kFirstListedYear, kLastListedYear));
    Combo2->setCurrentIndex(-1);
}

void cancella::command1Click() {
    if (Combo1->currentText().isEmpty()) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Non è stata selezionata l'azienda"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    const QString year = Combo2->currentText();
    if (year.isEmpty()) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Non è stato selezionato l'anno"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    QString code;
    if (!FindListedCompany(Combo1->currentText(), code, 420)) return;
    if (ShowMessage(QStringLiteral("Confermare la cancellazione ?"), kStyleQuestionNoDefault,
                    QStringLiteral("Attenzione")) != kAnswerYes)
        return;
    if (ShowMessage(QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente "
                                   "persi."),
                    kStyleQuestionNoDefault, QStringLiteral("Attenzione")) != kAnswerYes)
        return;
    DeleteCompanyYear(code, year);
    accept();
}

void cancella::Command2Click() { reject(); }

void cancella::done(int result) {
    ReloadCurrentCompany();
    QDialog::done(result);
}

}  // namespace companies
