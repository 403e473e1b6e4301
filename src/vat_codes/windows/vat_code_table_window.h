// rtiva "Registrazione tabella Iva": the 25 rows of the VAT code table, edited as a grid and
// written back whole. Opened modally, only when no other window is open.
#pragma once

#include <QDialog>
#include <array>

#include "core/records/vat_code_record.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class NumberEdit;
}

namespace vat_codes {

class rtiva : public QDialog {
    Q_OBJECT
public:
    explicit rtiva(QWidget* parent = nullptr);

    std::array<QLineEdit*, core::kVatCodeRows> text1{};             // code, at most 2 characters
    std::array<platform::NumberEdit*, core::kVatCodeRows> Text2{};  // rate, at most 99
    std::array<QCheckBox*, core::kVatCodeRows> Check1{};            // non-deductible
    std::array<QLineEdit*, core::kVatCodeRows> text4{};             // description
    QPushButton* command1;  // "&Registra"
    QPushButton* command2;  // "&Annulla"

    // command1: refuses a code typed in more than one row; otherwise writes the 25 rows and
    // closes once they are stored. A table that could not be read at the load is never
    // written over: the failure is told again and nothing is written.
    void SaveVatCodeTable();
    void command2Click();

protected:
    // A table that could not be read (told at the load) closes the window as it is shown.
    void showEvent(QShowEvent* event) override;

private:
    void LoadVatCodeTable();

    int unreadStatus_ = 0;  // the status of the load's failed read, 0 when the table was read
};

}  // namespace vat_codes
