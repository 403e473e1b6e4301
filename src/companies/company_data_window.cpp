/*
 * Lets the user edit the name, address, town and VAT number of the company in use and rewrites its
 * slot. The constructor builds the controls and then calls formLoad, which reads the record into
 * gCompanyReadBuffer and fills the fields from it. On OK, command1Click checks the name, lays the
 * typed values over a copy of that buffer and rewrites the slot under gCompanyCode. The load must
 * therefore come first: whatever the window does not show is written back from the buffer.
 */
#include "companies/company_data_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/edit_popup.h"
#include "core/main_frame.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/window_controls.h"
#include "core/window_input.h"

namespace companies {

// Status-check positions.
constexpr int kCompanyReadPosition = 446;
constexpr int kCompanyWritePosition = 445;

REGDATI::REGDATI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGDATI"));
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    setFixedSize(core::Px(7800), core::Px(3000));

    Label1 =
        core::MakeLabel(this, "Label1", QStringLiteral("Ragione sociale:"), 240, 285, 1650, 300);
    text1 = core::MakeTextField(this, "text1", 40, 1950, 240, 5550, 360);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Indirizzo:"), 240, 735, 1650, 300);
    text2 = core::MakeTextField(this, "text2", 40, 1950, 690, 5550, 360);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Città:"), 240, 1185, 1650, 300);
    text3 = core::MakeTextField(this, "text3", 40, 1950, 1140, 5550, 360);
    Label4 = core::MakeLabel(this, "Label4", QStringLiteral("Partita iva:"), 240, 1635, 1650, 300);
    text4 = core::MakeTextField(this, "text4", 16, 1950, 1590, 2400, 360);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 4350, 6000, 2250, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &REGDATI::command1Click);
    connect(Command2, &QPushButton::clicked, this, &REGDATI::Command2Click);

    // Each call places its second control right after its first, so the chain has to be built in
    // this order.
    setTabOrder(text1, text2);
    setTabOrder(text2, text3);
    setTabOrder(text3, text4);
    setTabOrder(text4, command1);
    setTabOrder(command1, Command2);
    for (QLineEdit* field : {text1, text2, text3, text4}) core::InstallEditPopup(field);
    // A plain QWidget has none of QDialog's own Escape handling, so the key is tied to the cancel
    // button here.
    core::PressOnEscape(this, Command2);

    // Comes last because it fills the fields and sets the focus, so they must already exist.
    formLoad();
}

void REGDATI::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // Key 0 finds the slot by company code; the duplicate check in command1Click uses key 1, the
    // name.
    core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, core::gCompanyCode,
                     core::gCompanyReadBuffer);
    // Takes no status as an argument, so it has to follow directly the archive call it reports on.
    core::CheckIsamStatus(core::kOpRead, core::kArchiveCompanies, kCompanyReadPosition);
    text1->setText(core::gCompanyReadBuffer.companyName);
    text2->setText(core::gCompanyReadBuffer.address);
    text3->setText(core::gCompanyReadBuffer.town);
    text4->setText(core::gCompanyReadBuffer.vatNumber);
    text1->setFocus();
}

void REGDATI::command1Click() {
    const QString name = text1->text().trimmed();
    // An empty name is what marks a slot as free, so a name of blanks only, trimmed to nothing,
    // must not reach the record.
    if (name.isEmpty()) {
        core::Refuse(QStringLiteral("La ragione sociale non è stata inserita"));
        text1->setFocus();
        return;
    }
    // The lookup reads into a record of its own: a refusal leaves the shared record of the
    // company in use as it was.
    // The name is refused only when another slot holds it: the index compares names
    // without regard to case, so the company's own name in other capitals finds itself. The
    // name is looked up and stored without the blanks at its ends.
    core::CompanyRecord found;
    QString foundCode;
    if (core::ReadRecord(core::gCompanyFile, 1, core::kReadFind, name, found, &foundCode) ==
            isam::kOk &&
        foundCode != core::gCompanyCode) {
        core::Refuse(QStringLiteral("Ragione sociale già registrata"));
        return;
    }
    // Starting from the record as read keeps the fields that have no control here, such as the
    // slot flags.
    core::gCompanyWriteBuffer = core::gCompanyReadBuffer;
    core::gCompanyWriteBuffer.companyName = name;
    core::gCompanyWriteBuffer.address = text2->text();
    core::gCompanyWriteBuffer.town = text3->text();
    core::gCompanyWriteBuffer.vatNumber = text4->text();
    // The shared buffer takes the new values too, since other windows read it: DUPLICA builds its
    // suggested name from it.
    core::gCompanyReadBuffer = core::gCompanyWriteBuffer;
    core::WriteRecord(core::gCompanyFile, core::gCompanyCode, core::gCompanyWriteBuffer,
                      core::kWriteRewrite);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveCompanies, kCompanyWritePosition);
    // This Label4 is the main frame's, not the "Partita iva" label of this window; the text is set
    // only if the control is found.
    if (auto* label = core::mainframe::Control<QLabel>(QStringLiteral("Label4")))
        label->setText(name);
    close();
}

void REGDATI::Command2Click() { close(); }

// The default button answers Enter by itself only inside a QDialog, so this plain widget runs the
// OK action for both Enter keys and passes other keys on.
void REGDATI::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        command1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace companies
