// The company password windows: PASS asks for the password of the company being chosen (six
// tries; a wrong sixth try or closing the window ends the program), PASSW sets, changes or
// removes the password of the company in use. The password is kept as a hash in the
// company's record (core/company_password.h).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// Shows PASS for the company in use (store::CompanyInUse()); true when the right password
// was typed. Any other way out ends the program (false is seen only where ending is
// replaced, in tests).
bool AskCompanyPassword();

class PASS : public QDialog {
    Q_OBJECT
public:
    explicit PASS(QWidget* parent = nullptr);

    QLineEdit* text1;       // the password typed
    QPushButton* command1;  // "OK"

    int wrongTries() const { return wrongTries_; }

    void command1Click();

protected:
    // The title bar's close ends the program; Esc does nothing.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    void formLoad();
    int wrongTries_ = 0;
};

class PASSW : public QDialog {
    Q_OBJECT
public:
    explicit PASSW(QWidget* parent = nullptr);

    QLabel* Label1;         // "Password attuale"
    QLineEdit* text1;
    QPushButton* Command3;  // takes the focus after text1 and is not seen (MakeFocusStop)
    QLabel* Label2;         // "Nuova password"
    QLineEdit* text2;
    QLabel* Label3;         // "Conferma password"
    QLineEdit* text3;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void text1LostFocus();
    void command1Click();
    void Command2Click();

private:
    void formLoad();
    void setNewPasswordEnabled(bool enabled);
    void enableNewPassword();
};

}  // namespace core
