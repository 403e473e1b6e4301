// VISSCA "Scadenzario": the open deadlines from a due date on, read-only, in due-date order:
// the customers' direct remittances, the customers' bank receipts, or the suppliers'
// deadlines, one deadline list line each (deadline_line.h), at most 501 lines.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "deadlines/deadline_access.h"

namespace deadlines {

class VISSCA : public QWidget {
    Q_OBJECT
public:
    explicit VISSCA(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Clienti rimesse dirette"
    QRadioButton* Option2;  // "Clienti ricevute bancarie"
    QRadioButton* Option3;  // "Fornitori"
    QLabel* Label1;
    core::DateField* text1;  // from due date
    QLabel* Label2;          // column heading
    QListWidget* List1;

    void ClearDeadlineBrowser();
    void ListOpenCustomerDeadlines();
    void ListOpenCustomerBankDeadlines();
    void ListOpenSupplierDeadlines();
    void text1GotFocus();
    void text1LostFocus();

    // The most lines after the one due on the from-date itself.
    static constexpr int kMaxLines = 500;

private:
    void optionClick(const char* heading);
    // The from-date's leave step: the list of the chosen kind from the date, the date refused
    // or not (a refused one keeps the focus after the list is filled).
    void ListFromDate();
    // Appends the open deadlines of `side` whose kind is `kind` ("" any kind).
    void fill(DeadlineSide side, const QString& kind);

    core::FieldFocus* focus_;
};

}  // namespace deadlines
