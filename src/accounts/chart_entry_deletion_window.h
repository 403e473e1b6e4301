// anpc "Annullamento voce del piano dei conti": deletes one chart entry after checking that
// it is not predefined, not a master with accounts and not named in a VAT register; anpc1
// asks for the confirmation and runs the deletion (accounts/chart_deletion.h).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

class anpc : public QDialog {
    Q_OBJECT
public:
    explicit anpc(QWidget* parent = nullptr);

    QLineEdit* text1;
    QPushButton* command1;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"

    void text1LostFocus();
    void command1Click();
    void Command2Click();

protected:
    void done(int result) override;

private:
    // The lookup of text1, the id found left in gSharedKey; false when nothing is found.
    bool findEntry();
    // The entry check: on leaving the field, or right after the picker.
    void checkEntry(bool leavingField);
    void refusePredefined();
};

class anpc1 : public QDialog {
    Q_OBJECT
public:
    explicit anpc1(const QString& description, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();
};

}  // namespace accounts
