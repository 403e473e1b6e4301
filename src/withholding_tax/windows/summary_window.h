// STARA "Riepilogo ritenute d'acconto": lists at load the suppliers with tax withheld in the
// open year; "OK" prints every listed supplier's personal data and yearly sums, three to a
// page, and the grand totals, then closes the window.
#pragma once

#include <QWidget>

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QComboBox;
class QPushButton;

namespace withholding_tax {

class STARA : public QWidget {
    Q_OBJECT
public:
    explicit STARA(QWidget* parent = nullptr);

    QComboBox* Combo1;
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void formLoad();
    void ListWithholdingSuppliers();
    void PrintWithholdingSummary();
    void Command2Click();

private:
    core::PrintChoice* choice_;
    // Whether the list was read whole: one that could not be read (told) is read again by the
    // print, which makes no paper unless it is.
    bool listed_ = false;
};

}  // namespace withholding_tax
