/*
 * Collects the card and the first accounting year of a new company and passes them to
 * CreateNewCompany. The year is checked twice: when Text5 loses the focus, where zero is let
 * through, and again at OK, where it is not. OK tests the year first, then the name, and closes
 * the dialog when the company was created; otherwise the input stays for another try.
 */
#include "companies/windows/new_company_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/archives_in_the_way.h"
#include "companies/new_company.h"
#include "companies/windows/company_fields.h"
#include "core/runtime.h"
#include "core/value_domains.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "platform/text_field.h"

namespace companies {
namespace {

// Empty text, or text that is no number, gives 0, which the callers treat as no year.
int YearValue(const QString& text) { return text.trimmed().toInt(); }

}  // namespace

APRIAZ::APRIAZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APRIAZ"));
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setFixedSize(core::Px(7950), core::Px(3450));

    std::tie(Label1, text1, Label2, Text2, Label3, text3, Label4, text4) =
        MakeCompanyFields(this, 1800, 2100, "Text2");
    Label5 =
        core::MakeLabel(this, "Label5", QStringLiteral("Anno contabile:"), 240, 2085, 1800, 300);
    Text5 = core::MakeTextField(this, "Text5", 4, 2100, 2040, 900, 360);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 4500, 6150, 2760, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &APRIAZ::command1Click);
    connect(Command2, &QPushButton::clicked, this, &APRIAZ::Command2Click);

    platform::TakeDigitsOnly(Text5);
    // An empty list and the handler are given to the watch on Text5; the handler itself puts the
    // focus back when the year is out of range.
    core::FieldFocus::Of(Text5)->Watch(Text5, {}, [this] { Text5LostFocus(); });
    for (QLineEdit* field : {text1, Text2, text3, text4, Text5}) core::InstallEditPopup(field);
    formLoad();
}

void APRIAZ::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    // The clock's year is a proposal that can be overwritten.
    Text5->setText(QString::number(core::runtime::Now().date().year()));
    text1->setFocus();
}

void APRIAZ::Text5LostFocus() {
    const int year = YearValue(Text5->text());
    // Zero passes here so that an emptied field does not trap the user; command1Click refuses it.
    if (year != 0 && (year < kFirstCompanyYear || year > kLastCompanyYear)) {
        core::runtime::Beep();
        core::SendFocusBack(Text5);
    }
}

void APRIAZ::command1Click() {
    // Checked again because Enter presses the default button without taking the focus from Text5,
    // so Text5LostFocus may not have run.
    const int year = YearValue(Text5->text());
    if (year == 0 || year < kFirstCompanyYear || year > kLastCompanyYear) {
        core::runtime::Beep();
        Text5->setFocus();
        return;
    }
    // A name of blanks alone counts as missing, as does one outside the Name domain.
    if (text1->text().trimmed().isEmpty() || !core::InDomain(core::Domain::Name, text1->text())) {
        core::Refuse(QStringLiteral("La ragione sociale non è stata inserita"));
        text1->setFocus();
        return;
    }
    NewCompanyData data{text1->text(), Text2->text(), text3->text(), text4->text()};
    QStringList inTheWay;
    // The year goes as text made from the checked number, not as typed.
    switch (CreateNewCompany(data, QString::number(year), nullptr, &inTheWay)) {
    case NewCompanyResult::NameTaken:
        core::Refuse(QStringLiteral("Archivi già creati"));
        return;
    case NewCompanyResult::NoSlot:
        core::Refuse(QStringLiteral("Non si possono aprire più aziende"), QStringLiteral("Vemla"));
        return;
    case NewCompanyResult::FilesInTheWay:
        core::Refuse(SlotsInTheWayText(inTheWay), QStringLiteral("Vemla"));
        return;
    case NewCompanyResult::Failed:
        return;  // told by the status check; the window keeps what was typed
    case NewCompanyResult::Created:
        // Created is the one result that closes the dialog.
        accept();
        return;
    }
}

void APRIAZ::Command2Click() { reject(); }

}  // namespace companies
