// anpc "Annullamento voce del piano dei conti": deletes one chart entry after checking that
// it is not predefined, not a master with accounts and not named in a VAT register; anpc1
// asks for the confirmation.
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

// True when the id is the id of a predefined entry (below 50).
bool IsPredefinedEntryId(const QString& id);
// True when a line of the purchase, sales or receipts VAT register names the entry.
bool IsEntryUsedInRegisters(const QString& id);
// The number of chart entries whose master number is the given one (the master included).
int CountEntriesOfMaster(const QString& masterNumber);

}  // namespace accounts
