// SOLL "Stampa lettera di sollecito pagamenti": the payment reminder letters, of one customer
// ("Singolo cliente:") or of every customer with open deadlines due by the cut-off date
// ("Generale"), each letter a document of its own; then the letter's text is stored.
#pragma once

#include <QWidget>
#include <array>

#include "core/windows/date_field.h"
#include "party_prints/reminder_letter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class PrintChoice;
class ReportWatch;
}  // namespace core
namespace platform {
class NumberEdit;
}  // namespace platform

namespace party_prints {

class SOLL : public QWidget {
    Q_OBJECT
public:
    explicit SOLL(QWidget* parent = nullptr);

    QRadioButton* Option1;     // "Singolo cliente:"
    QRadioButton* Option2;     // "Generale"
    QLineEdit* text1;          // the customer's name
    core::DateField* text2;    // "Scadenze fino al:": no date is today's
    core::DateField* text3;    // "Data lettera:"
    platform::NumberEdit* text4;  // "Salto righe iniziali:"
    std::array<QLineEdit*, 13> Testo{};  // body lines 1 to 12 (element 0 unused)
    QCheckBox* Check1;         // "Anteprima di stampa"
    QPushButton* command1;     // "OK"
    QPushButton* Command2;     // "&Annulla"

    void command1Click();
    void Command2Click();
    void Option1Click();
    void text1LostFocus();
    void text3LostFocus();

private:
    void formLoad();
    LetterText Letter() const;
    // Prints the letter of one customer as a document of its own: preview or printer. `watch`
    // was made before the letter's reads: nothing goes out after a failed one (core::EndPrint).
    void PrintLetter(const core::ReportWatch& watch, const core::ChartEntryRecord& customer,
                     const OpenDeadlines& deadlines);
    // Stores the body lines and the blank lines at the top in the parameters.
    void StoreLetter();
    void PrintSingle(const QString& cutOffKey);
    void PrintGeneral(const QString& cutOffKey);
    void PrintChosen();

    core::PrintChoice* choice_;
};

}  // namespace party_prints
