// ANNRA "Annullamento registrazione ritenuta d'acconto": the entries from a date as
// fixed-column lines; "&Elimina" deletes the selected one after a question. Modal.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace core {
class DateField;
}

namespace withholding_tax {

struct EntryLine;

// A line of the list: the date, the supplier's name in 30 columns, the withheld amount in 13,
// 30 blanks and the entry's id, which is always the line's last eight characters.
QString CancellableEntryLine(const EntryLine& line);

class ANNRA : public QDialog {
    Q_OBJECT
public:
    explicit ANNRA(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data:"
    core::DateField* text1;
    QLabel* Label2;  // the heading over the list
    QListWidget* List1;
    QPushButton* command1;  // "&Elimina"
    QPushButton* command2;  // "&Annulla"

    void formLoad();
    void ListCancellableEntries();
    void CancelWithholdingEntry();

};

}  // namespace withholding_tax
