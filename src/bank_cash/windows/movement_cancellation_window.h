// ANNMOVCA "Annullamento movimenti cassa": lists the movements of every account from a date
// on and cancels the selected ones (several at once, after one question). Modal; Esc closes.
#pragma once

#include <QDialog>
#include <QStringList>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class ANNMOVCA : public QDialog {
    Q_OBJECT
public:
    explicit ANNMOVCA(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data:"
    core::DateField* text1;
    QLabel* Label11;  // the column heading
    QListWidget* List1;
    QPushButton* command1;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"

    // Rebuilds the list from the date of text1; an invalid date is refused and empties it.
    void FillMovementCancellationList();
    void command1Click();
    void Command2Click();

    // The ids of the selected lines, in list order: their last 8 characters when those are 8
    // digits.
    QStringList SelectedIds() const;
};

}  // namespace bank_cash
