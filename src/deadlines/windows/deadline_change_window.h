// VARSCA "Variazione scadenzario": every customer or supplier deadline from a due date on,
// open or paid, in due-date order (at most 1001 lines, each ending with its id); a click on
// a line brings its amount and due date into the fields, "&Varia" stores them and "&Elimina"
// deletes the deadline after a confirmation.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "deadlines/deadline_access.h"

namespace deadlines {

class VARSCA : public QWidget {
    Q_OBJECT
public:
    explicit VARSCA(QWidget* parent = nullptr);

    QLabel* Label1;
    core::DateField* text1;          // from due date
    QRadioButton* Option1; // "Clienti"
    QRadioButton* Option3; // "Fornitori"
    QLabel* Label2;        // column heading
    QListWidget* List1;
    QLabel* Label3;
    platform::NumberEdit* Text2;     // amount
    QLabel* Label4;
    core::DateField* text3;          // due date
    QPushButton* command1; // "&Varia"
    QPushButton* command2; // "&Elimina"
    QPushButton* command3; // "&Annulla"

    void ClearDeadlineChangeFields();
    void ListCustomerDeadlinesForChange();
    void ListSupplierDeadlinesForChange();
    void ChangeDeadline();
    void DeleteDeadline();
    void List1Click();
    void text1GotFocus();
    void text1LostFocus();

    // The most lines after the one due on the from-date itself.
    static constexpr int kMaxLines = 1000;

private:
    DeadlineSide side() const;
    void optionClick(const char* heading);
    // The from-date's leave step: the deadlines of the chosen side from the date, the date
    // refused or not (a refused one keeps the focus after the list is filled).
    void ListFromDate();
    void fill(DeadlineSide side);
    // The selected line, or nullptr.
    QListWidgetItem* selectedLine() const;

    core::FieldFocus* focus_;
};

}  // namespace deadlines
