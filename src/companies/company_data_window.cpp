#include "companies/company_data_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/window_setup.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/edit_popup.h"
#include "core/main_frame.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/window_input.h"

namespace companies {

REGDATI::REGDATI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGDATI"));
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    setFixedSize(520, 200);

    Label1 = AddLabel(this, "Label1", QStringLiteral("Ragione sociale:"), 16, 19, 110);
    text1 = AddField(this, "text1", 40, 130, 16, 370);
    Label2 = AddLabel(this, "Label2", QStringLiteral("Indirizzo:"), 16, 49, 110);
    text2 = AddField(this, "text2", 40, 130, 46, 370);
    Label3 = AddLabel(this, "Label3", QStringLiteral("Città:"), 16, 79, 110);
    text3 = AddField(this, "text3", 40, 130, 76, 370);
    Label4 = AddLabel(this, "Label4", QStringLiteral("Partita iva:"), 16, 109, 110);
    text4 = AddField(this, "text4", 16, 130, 106, 160);

    const OkCancel buttons = AddOkCancel(this, 290, 150);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &REGDATI::command1Click);
    connect(Command2, &QPushButton::clicked, this, &REGDATI::Command2Click);

    setTabOrder(text1, text2);
    setTabOrder(text2, text3);
    setTabOrder(text3, text4);
    setTabOrder(text4, command1);
    setTabOrder(command1, Command2);
    for (QLineEdit* field : {text1, text2, text3, text4}) InstallEditPopup(field);
    PressOnEscape(this, Command2);

    formLoad();
}

void REGDATI::formLoad() {
    PlaceHigh(*this);
    ReadRecord(gCompanyFile, 0, kReadFind, gCompanyCode, gCompanyReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveCompanies, 446);
    text1->setText(gCompanyReadBuffer.companyName);
    text2->setText(gCompanyReadBuffer.address);
    text3->setText(gCompanyReadBuffer.town);
    text4->setText(gCompanyReadBuffer.vatNumber);
    text1->setFocus();
}

void REGDATI::command1Click() {
    const QString name = text1->text();
    if (name.trimmed().isEmpty()) {
        runtime::Beep();
        ShowMessage(QStringLiteral("La ragione sociale non è stata inserita"), kStyleExclamation,
                    QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    // The lookup reads into a record of its own: a refusal leaves the shared record of the
    // company in use as it was.
    // The name is refused only when another slot holds it: the index compares names
    // without regard to case, so the company's own name in other capitals finds itself.
    CompanyRecord found;
    QString foundCode;
    if (ReadRecord(gCompanyFile, 1, kReadFind, name, found, &foundCode) == isam::kOk &&
        foundCode != gCompanyCode) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Ragione sociale già registrata"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    gCompanyWriteBuffer = gCompanyReadBuffer;
    gCompanyWriteBuffer.companyName = name;
    gCompanyWriteBuffer.address = text2->text();
    gCompanyWriteBuffer.town = text3->text();
    gCompanyWriteBuffer.vatNumber = text4->text();
    gCompanyReadBuffer = gCompanyWriteBuffer;
    WriteRecord(gCompanyFile, gCompanyCode, gCompanyWriteBuffer, kWriteRewrite);
    CheckIsamStatus(kOpWrite, kArchiveCompanies, 445);
    if (auto* label = mainframe::Control<QLabel>(QStringLiteral("Label4"))) label->setText(name);
    close();
}

void REGDATI::Command2Click() { close(); }

void REGDATI::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        command1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace companies
