/*
 * Builds two password dialogs, one that lets the user into a company and one that replaces its
 * password. In the first, the typed text is compared with the stored value: a match accepts, a
 * mismatch beeps and counts towards ending the program. In the second, leaving the
 * current-password field decides whether the new fields unlock, and "OK" then compares the two
 * copies and passes the change to ChangeCompanyPassword, whose outcome settles whether the window
 * closes. Both read the stored value from store::CompanyInUse() at each check, so a value changed
 * by the second must be put back there through KeepPasswordInUse.
 */
#include "core/windows/password_windows.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/company_password.h"
#include "core/company_password_change.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"

namespace core {

namespace {

constexpr int kMaxWrongTries = 5;

// Keeps `stored` as the password of the company in use.
void KeepPasswordInUse(const QString& stored) {
    // The whole record is read, altered in one field and put back, so the company's other data in
    // use stays as it was.
    CompanyRecord company = store::CompanyInUse();
    company.password = stored;
    store::KeepCompanyInUse(company);
}

// A password field: Courier New, "*" for every character typed, at most 15 characters, the
// edit pop-up menu on the right button.
QLineEdit* MakePasswordField(QWidget* parent, const char* name, int left, int top, int width,
                             int height) {
    QLineEdit* field = MakeTextField(parent, name, kPasswordMaxLength, left, top, width, height);
    field->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*"; without it Qt would draw the style's own masking character.
    field->setStyleSheet("lineedit-password-character: 42");
    InstallEditPopup(field);
    return field;
}

// Both constructors fix the window's size before they reach this, so the centring works on the
// final size.
void LoadLook(QWidget& window) {
    CentreOnScreen(window);
    TakeBackground(window);
}

// Runs the handler when the field loses the focus to another control of its window (not when
// the window itself loses it, nor for a pop-up menu).
class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast is unchecked, so the filter may be installed on widgets only.
        if (IsFieldLeft(static_cast<QWidget*>(watched), event)) handler_();
        // False lets the event go on to the field, which still does its own focus handling.
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

bool AskCompanyPassword() {
    PASS pass;
    // The dialog lives on the stack and the modal call returns only when it has ended, so nothing
    // of the typed text is handed back, just the result.
    return runtime::ShowModal(pass) == QDialog::Accepted;
}

// ---------------------------------------------------------------- PASS

PASS::PASS(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Password");
    setFixedSize(Px(3600), Px(1290));
    text1 = MakePasswordField(this, "text1", 240, 180, 3120, 330);
    command1 = MakeButton(this, "command1", "OK", 1170, 690, 1260, 405);
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &PASS::command1Click);
    formLoad();
}

void PASS::formLoad() {
    LoadLook(*this);
    wrongTries_ = 0;
}

void PASS::command1Click() {
    if (CompanyPasswordMatches(store::CompanyInUse().password, text1->text())) {
        accept();
        return;
    }
    runtime::Beep();
    text1->clear();
    // The count goes up before the comparison: the fifth wrong try gives 5 > 5, false, and the
    // field is offered again; the sixth gives 6 > 5 and ends the program.
    if (++wrongTries_ > kMaxWrongTries) {
        runtime::EndProgram();
        return;
    }
    text1->setFocus();
}

void PASS::closeEvent(QCloseEvent* event) {
    event->accept();
    runtime::EndProgram();
    // Reached when EndProgram returns. done() is called directly because reject() is overridden to
    // do nothing and would leave the modal loop running.
    done(QDialog::Rejected);
}

// ---------------------------------------------------------------- PASSW

PASSW::PASSW(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Cambio password");
    setFixedSize(Px(4650), Px(2520));
    Label1 = MakeLabel(this, "Label1", "Password attuale", 180, 225, 1800, 255);
    text1 = MakePasswordField(this, "text1", 2040, 180, 2220, 330);
    // Made right after text1, it follows it in Qt's default Tab order. While the new-password
    // controls are disabled, Tab lands here instead of running on to Command2.
    Command3 = MakeFocusStop(this, "Command3", 4350, 225, 105, 240);
    Label2 = MakeLabel(this, "Label2", "Nuova password", 180, 735, 1800, 255);
    text2 = MakePasswordField(this, "text2", 2040, 690, 2220, 330);
    Label3 = MakeLabel(this, "Label3", "Conferma password", 180, 1245, 1800, 255);
    text3 = MakePasswordField(this, "text3", 2040, 1200, 2220, 330);
    command1 = MakeButton(this, "command1", "OK", 990, 1860, 1260, 405);
    command1->setDefault(true);
    Command2 = MakeCancelButton(this, "Command2", 2400, 1860, 1260, 405);
    // Otherwise Command2 would become the default button on taking the focus, and Enter there
    // would cancel instead of pressing command1.
    Command2->setAutoDefault(false);

    // The filter is a child of text1 and is deleted with it.
    text1->installEventFilter(new LostFocusFilter(text1, [this] { text1LostFocus(); }));
    connect(command1, &QPushButton::clicked, this, &PASSW::command1Click);
    connect(Command2, &QPushButton::clicked, this, &PASSW::Command2Click);
    PressOnEscape(this, Command2);
    formLoad();
}

void PASSW::formLoad() {
    LoadLook(*this);
    setNewPasswordEnabled(false);
}

void PASSW::setNewPasswordEnabled(bool enabled) {
    // The casts give the braced list one element type, which a mix of fields, labels and a button
    // would not have. command1 is in the list, so "OK" opens and closes together with the new
    // fields.
    for (QWidget* control : {static_cast<QWidget*>(text2), static_cast<QWidget*>(Label2),
                             static_cast<QWidget*>(text3), static_cast<QWidget*>(Label3),
                             static_cast<QWidget*>(command1)})
        control->setEnabled(enabled);
}

void PASSW::enableNewPassword() {
    // Enabling comes first, since a disabled field cannot take the focus.
    setNewPasswordEnabled(true);
    text2->setFocus();
}

// Judges the current password as its field is left. With no password stored, an empty field
// unlocks the new ones and any text is refused. With one stored, an empty field passes in silence,
// so the user can reach Command2, a match unlocks, and anything else is refused. A refusal beeps,
// empties the field and takes the focus back.
void PASSW::text1LostFocus() {
    const QString stored = store::CompanyInUse().password;
    const bool typed = !text1->text().isEmpty();
    if (!CompanyHasPassword(stored)) {
        if (!typed) {
            enableNewPassword();
            return;
        }
    } else {
        if (!typed) return;
        if (CompanyPasswordMatches(stored, text1->text())) {
            enableNewPassword();
            return;
        }
    }
    runtime::Beep();
    text1->clear();
    text1->setFocus();
}

void PASSW::command1Click() {
    // Two empty fields are equal and pass, so an empty new password goes on to
    // ChangeCompanyPassword.
    if (text3->text() != text2->text()) {
        Refuse("La nuova password e la conferma password non sono uguali", QString());
        text2->setFocus();
        return;
    }
    const PasswordChange change =
        ChangeCompanyPassword(gCompanyCode, store::CompanyInUse().password, text2->text());
    switch (change.outcome) {
        case PasswordChangeOutcome::Changed:
            // What is kept is the stored form returned by the change, not the typed text, because
            // later checks compare against that form.
            KeepPasswordInUse(change.stored);
            accept();
            return;
        case PasswordChangeOutcome::ChangedElsewhere:
            // Another workstation changed the password since it was checked here: the
            // current password must be typed again, as after a wrong one.
            KeepPasswordInUse(change.stored);
            // The newer value was put in use just before this, so retyping the current password is
            // judged against it. text2 and text3 are disabled but keep their text.
            setNewPasswordEnabled(false);
            runtime::Beep();
            text1->clear();
            text1->setFocus();
            return;
        case PasswordChangeOutcome::NoHash:
            // The hash could not be made: the password stays as it was.
            ShowMessage("OUT OF MEMORY", kStyleCritical, "Vemla");
            return;
        case PasswordChangeOutcome::Failed:
            return;  // told by the status check; the fields keep what was typed
    }
}

void PASSW::Command2Click() { reject(); }

}  // namespace core
