// STARA2 "Stampa certificazione ritenuta d'acconto": prints the year's certification of one
// supplier, named in its field, or of every supplier with entries, one document each; stays
// open with its choices and notes. A supplier that could not be read is told, never refused
// as one the chart lacks.
#pragma once

#include <QWidget>
#include <array>

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace withholding_tax {

class STARA2 : public QWidget {
    Q_OBJECT
public:
    explicit STARA2(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Singolo fornitore"
    QRadioButton* Option2;  // "Tutti i fornitori"
    QLabel* Label4;         // "Fornitore"
    QLineEdit* text50;
    QLabel* Label1;         // "Note"
    std::array<QLineEdit*, 6> text2{};  // 1 to 5: the note lines
    QCheckBox* Check1;      // "Anteprima di stampa"
    QCheckBox* Check2;      // "Intestazione"
    QComboBox* Combo1;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void formLoad();
    void ListCertificationSuppliers();
    void Option1Click();
    void Option2Click();
    void text50LostFocus();
    void PrintCertifications();
    void PrintSupplierCertification();
    void Command2Click();

private:
    // Prints the certification of `supplierId` when it has entries in the open year.
    void PrintCertificationOf(const QString& supplierId);

    core::PrintChoice* choice_;
    // Whether the list of suppliers was read whole: a list that could not be read (told) is
    // read again before "Tutti i fornitori" prints from it.
    bool listed_ = false;
};

}  // namespace withholding_tax
