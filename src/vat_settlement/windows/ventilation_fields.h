// The fields of the ventilation of receipts, shown only while the ventilation box is ticked:
// the receipts amount (text3, beside its label) and the five VAT codes whose purchases stay
// out of the ventilation (Text4 to Text8, under their label). Hiding them keeps what they
// hold. Shared by LIQIVA, LIQIVAXX and LIQIVA1, which name the two labels differently.
#pragma once

#include <QString>
#include <array>

#include "core/value_domains.h"

class QLabel;
class QLineEdit;
class QWidget;
namespace platform {
class NumberEdit;
}

namespace vat_settlement {

struct VentilationFields {
    QLabel* amountLabel = nullptr;          // "Importo corrispettivi:"
    platform::NumberEdit* text3 = nullptr;  // a total of the value table, not negative
    QLabel* codesLabel = nullptr;           // "Codici iva delle registrazioni da non inserire ..."
    std::array<QLineEdit*, 5> codes{};      // Text4 to Text8, two characters each

    void Show(bool shown);
    std::array<QString, 5> Codes() const;
};

// Builds the fields hidden: the amount's label and field on the line at amountTop from
// amountLeft, the codes' label across the window at codesTop with the five boxes below it.
VentilationFields MakeVentilationFields(QWidget* window, const QString& amountLabelName,
                                        const QString& codesLabelName, int amountLeft,
                                        int amountTop, int codesTop);

// An amount or rate field of the settlement windows: the largest value, the two decimals and
// the width of `domain` in the value table, never negative (the window of fixed size widens to
// hold it); when it is left or Return is pressed it shows its figure again with its two
// decimals ("12,5" becomes "12,50"), exact.
platform::NumberEdit* MakeSettlementNumber(QWidget* window, const QString& name,
                                           core::Domain domain, int left, int top, int width);

}  // namespace vat_settlement
