#include "companies/chart_copy_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "companies/chart_copy.h"
#include "companies/other_companies.h"
#include "companies/company_list.h"
#include "companies/window_setup.h"
#include "core/message_window.h"
#include "core/runtime.h"

namespace companies {

COPIAPC::COPIAPC(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("COPIAPC"));
    setWindowTitle(QStringLiteral("Copia archivi"));
    setFixedSize(460, 280);

    Label3 = new QLabel(QStringLiteral("Copia archivi dall'azienda corrente"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(20, 12, 420, 24);
    QFont heading = Label3->font();
    heading.setBold(true);
    heading.setPointSize(11);
    Label3->setFont(heading);

    Label1 = new QLabel(QStringLiteral("All'azienda"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 50, 200, 20);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(20, 72, 420, 26);
    Label2 = new QLabel(QStringLiteral("Anno di lavoro"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 108, 200, 20);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(20, 130, 110, 26);

    Check4 = new QCheckBox(QStringLiteral("Piano dei conti"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Check4->setGeometry(180, 130, 160, 22);
    Check1 = new QCheckBox(QStringLiteral("Clienti"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(200, 156, 140, 22);
    Check2 = new QCheckBox(QStringLiteral("Fornitori"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(200, 180, 140, 22);
    for (QCheckBox* box : {Check4, Check1, Check2}) box->setChecked(true);

    const OkCancel buttons = AddOkCancel(this, 230, 230);
    command1 = buttons.ok;
    Command2 = buttons.cancel;

    connect(Combo1, &QComboBox::activated, this, &COPIAPC::Combo1Click);
    connect(Check4, &QCheckBox::clicked, this, &COPIAPC::Check4Click);
    connect(command1, &QPushButton::clicked, this, &COPIAPC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &COPIAPC::Command2Click);
    formLoad();
}

void COPIAPC::formLoad() {
    PlaceCentred(*this);
    Combo1->addItems(OtherCompanyNames());
    Combo1->setCurrentIndex(-1);
}

void COPIAPC::Check4Click() {
    Check1->setEnabled(Check4->isChecked());
    Check2->setEnabled(Check4->isChecked());
}

void COPIAPC::Combo1Click() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    Combo2->clear();
    QString code;
    if (!FindListedCompany(name, code, 1294)) return;
    Combo2->addItems(CompanyYears(code, kFirstListedYear, kLastListedYear));
    const int current = Combo2->findText(QString::number(runtime::Now().date().year()));
    Combo2->setCurrentIndex(current);
}

void COPIAPC::command1Click() {
    QString code;
    const QString year = Combo2->currentText();
    if (!FindListedCompany(Combo1->currentText(), code) || year.isEmpty()) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Archivi non presenti"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    const ChartCopyChoice choice{Check4->isChecked(), Check1->isChecked(), Check2->isChecked()};
    switch (CopyChartTo(code, year, choice)) {
    case ChartCopyResult::Failed:
        return;
    case ChartCopyResult::Missing:
        runtime::Beep();
        ShowMessage(QStringLiteral("Archivi non presenti"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    case ChartCopyResult::Refused:
        runtime::Beep();
        ShowMessage(QStringLiteral("Operazione non effettuabile"), kStyleExclamation,
                    QStringLiteral("Errore"));
        accept();
        return;
    case ChartCopyResult::Copied:
    case ChartCopyResult::NotAsked:
        accept();
        return;
    }
}

void COPIAPC::Command2Click() { reject(); }

void COPIAPC::done(int result) {
    ReloadCurrentCompany();
    QDialog::done(result);
}

}  // namespace companies
