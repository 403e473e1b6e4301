/*
 * Collects the name, address, city, VAT number and accounting year of a new company and hands them
 * to CreateNewCompany when OK is pressed. The year in Text5 is guarded in three stages: key by key
 * through the event filter, by range when the focus leaves the field, and once more in
 * command1Click, the one stage that also refuses an empty year. The window closes as accepted on
 * NewCompanyResult::Created alone.
 */
#include "companies/new_company_window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/new_company.h"
#include "companies/window_setup.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/runtime.h"

namespace companies {
namespace {

// Text that is not a whole number, the empty text included, gives 0, which both callers treat as
// "no year"; " 2024 " gives 2024.
int YearValue(const QString& text) { return text.trimmed().toInt(); }

}  // namespace

APRIAZ::APRIAZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APRIAZ"));
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setFixedSize(530, 230);

    Label1 = AddLabel(this, "Label1", QStringLiteral("Ragione sociale:"), 16, 19, 120);
    text1 = AddField(this, "text1", 40, 140, 16, 370);
    Label2 = AddLabel(this, "Label2", QStringLiteral("Indirizzo:"), 16, 49, 120);
    Text2 = AddField(this, "Text2", 40, 140, 46, 370);
    Label3 = AddLabel(this, "Label3", QStringLiteral("Città:"), 16, 79, 120);
    text3 = AddField(this, "text3", 40, 140, 76, 370);
    Label4 = AddLabel(this, "Label4", QStringLiteral("Partita iva:"), 16, 109, 120);
    text4 = AddField(this, "text4", 16, 140, 106, 160);
    Label5 = AddLabel(this, "Label5", QStringLiteral("Anno contabile:"), 16, 139, 120);
    Text5 = AddField(this, "Text5", 4, 140, 136, 60);

    const OkCancel buttons = AddOkCancel(this, 300, 184);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &APRIAZ::command1Click);
    connect(Command2, &QPushButton::clicked, this, &APRIAZ::Command2Click);

    // Without this filter neither the digit test nor the range check on leaving the field would
    // run: both are reached through eventFilter.
    Text5->installEventFilter(this);
    for (QLineEdit* field : {text1, Text2, text3, text4, Text5}) InstallEditPopup(field);
    formLoad();
}

void APRIAZ::formLoad() {
    PlaceCentred(*this);
    Text5->setText(QString::number(runtime::Now().date().year()));
    text1->setFocus();
}

bool APRIAZ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text5) {
        if (event->type() == QEvent::KeyPress) return Text5KeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut) {
            // The range is checked when the user moves on by Tab, mouse or shortcut. A popup menu
            // or another window taking the focus has a different reason and starts no check.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
                Text5LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool APRIAZ::Text5KeyPress(QKeyEvent* event) {
    const QString text = event->text();
    // Backspace carries a control character as its text, so it would reach the digit test below
    // and be refused.
    if (event->key() == Qt::Key_Backspace) return false;
    // Moving keys pass: they type nothing.
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        return false;
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
        return false;
    runtime::Beep();
    return true;
}

void APRIAZ::Text5LostFocus() {
    const int year = YearValue(Text5->text());
    // 0 passes here, so the field may be left empty while the others are filled in; command1Click
    // refuses it later.
    if (year != 0 && (year < kFirstCompanyYear || year > kLastCompanyYear)) {
        runtime::Beep();
        Text5->setFocus();
    }
}

void APRIAZ::command1Click() {
    const int year = YearValue(Text5->text());
    if (year == 0 || year < kFirstCompanyYear || year > kLastCompanyYear) {
        runtime::Beep();
        Text5->setFocus();
        return;
    }
    if (text1->text().trimmed().isEmpty()) {
        runtime::Beep();
        ShowMessage(QStringLiteral("La ragione sociale non è stata inserita"), kStyleExclamation,
                    QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    // The texts go on as typed: trimming served the test for an empty name alone. The year goes
    // through its number, which drops spaces around it.
    NewCompanyData data{text1->text(), Text2->text(), text3->text(), text4->text()};
    // NameTaken and NoSlot return with the window still open and the fields untouched, so the user
    // can change the name or cancel.
    switch (CreateNewCompany(data, QString::number(year))) {
    case NewCompanyResult::NameTaken:
        runtime::Beep();
        ShowMessage(QStringLiteral("Archivi già creati"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    case NewCompanyResult::NoSlot:
        runtime::Beep();
        ShowMessage(QStringLiteral("Non si possono aprire più aziende"), kStyleExclamation,
                    QStringLiteral("Vemla"));
        return;
    case NewCompanyResult::Created:
        accept();
        return;
    }
}

void APRIAZ::Command2Click() { reject(); }

}  // namespace companies
