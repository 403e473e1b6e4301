// vistiva "Tabella Iva": the 25 rows of the VAT code table, read once at load and shown
// as labels. Esc closes it.
#pragma once

#include <QWidget>
#include <array>

#include "core/records/vat_code_record.h"

class QLabel;

namespace vat_codes {

class vistiva : public QWidget {
    Q_OBJECT
public:
    explicit vistiva(QWidget* parent = nullptr);

    QLabel* Label61;  // "Codice"
    QLabel* Label62;  // "Aliquota"
    QLabel* Label63;  // "Indetraibile"
    QLabel* Label64;  // "Descrizione"
    std::array<QLabel*, core::kVatCodeRows> Label1{};  // code
    std::array<QLabel*, core::kVatCodeRows> Label2{};  // rate
    std::array<QLabel*, core::kVatCodeRows>
        Label3{};  // "X", shown for a wholly non-deductible code
    std::array<QLabel*, core::kVatCodeRows> Label4{};  // description

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formLoad();
};

// The rate as the view shows it: shortest form, decimal comma ("22", "4", "6,4").
QString RateText(double rate);

}  // namespace vat_codes
