// anpc "Annullamento voce del piano dei conti": deletes one chart entry after checking that
// it is not predefined, not a master with accounts and not named in a VAT register; anpc1
// asks for the confirmation of the entry anpc hands it and runs the deletion
// (accounts/chart_deletion.h).
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "core/store/finds.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

// The entry whose deletion anpc1 confirms: its id and its description as typed.
struct ChartEntryToDelete {
    QString id;
    QString description;
};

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
    // The id of the entry text1 names; none when nothing is found, and none after a chart that
    // could not be read, which is told (failed()).
    core::store::Answer<std::optional<QString>> findEntry() const;
    // The entry check: on leaving the field, or right after the picker.
    void checkEntry(bool leavingField);
    void refusePredefined();
};

class anpc1 : public QDialog {
    Q_OBJECT
public:
    explicit anpc1(ChartEntryToDelete entry, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

private:
    ChartEntryToDelete entry_;
};

}  // namespace accounts
