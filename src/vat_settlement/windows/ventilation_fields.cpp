/*
 * Builds the ventilation controls as one group and shows, hides and reads them together.
 * MakeVentilationFields creates them in the window and returns a struct of pointers, so copies of
 * the struct act on the same controls. MakeSettlementNumber also serves the interest rate of the
 * settlement windows.
 */
#include "vat_settlement/windows/ventilation_fields.h"

#include <QLabel>
#include <QLineEdit>

#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/window_controls.h"
#include "platform/number_edit.h"

namespace vat_settlement {

void VentilationFields::Show(bool shown) {
    amountLabel->setVisible(shown);
    text3->setVisible(shown);
    codesLabel->setVisible(shown);
    for (QLineEdit* code : codes) code->setVisible(shown);
}

// Texts come in box order, untrimmed; an empty box gives an empty string in its place.
std::array<QString, 5> VentilationFields::Codes() const {
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < codes.size(); ++i) texts[i] = codes[i]->text();
    return texts;
}

platform::NumberEdit* MakeSettlementNumber(QWidget* window, const QString& name,
                                           core::Domain domain, int left, int top, int width) {
    auto* field = core::Place(new platform::NumberEdit(window), name, left, top, width, 330);
    core::TakeDomain(*field, domain);
    field->setNegativeAllowed(false);  // a receipts amount or a rate is never negative
    // Follows TakeDomain, which sets the width that the window must hold.
    core::GrowToHoldControls(*window);
    // Writing the amount back makes the field format it again. An empty field is skipped, so that
    // it stays empty instead of turning into a zero.
    QObject::connect(field, &QLineEdit::editingFinished, field, [field] {
        if (!field->text().isEmpty()) field->setAmount(field->amount());
    });
    core::InstallEditPopup(field);
    return field;
}

VentilationFields MakeVentilationFields(QWidget* window, const QString& amountLabelName,
                                        const QString& codesLabelName, int amountLeft,
                                        int amountTop, int codesTop) {
    VentilationFields fields;
    fields.amountLabel =
        core::MakeLabel(window, amountLabelName, QStringLiteral("Importo corrispettivi:"),
                        amountLeft, amountTop + 30, 1900);
    // A period's receipts, summed, as a total's domain holds them.
    fields.text3 = MakeSettlementNumber(window, QStringLiteral("text3"), core::Domain::Total,
                                        amountLeft + 1950, amountTop, 1600);
    fields.codesLabel =
        core::MakeLabel(window, codesLabelName,
                        QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo "
                                       "dell'ammontare degli acquisti:"),
                        240, codesTop, 6240, 480);
    fields.codesLabel->setWordWrap(true);
    for (int i = 0; i < 5; ++i) {
        // The number in the name runs with the position: i = 0 is Text4 at 240, i = 4 is Text8 at
        // 2640.
        fields.codes[i] = core::MakeTextField(window, QStringLiteral("Text%1").arg(4 + i), 2,
                                              240 + i * 600, codesTop + 510, 480);
    }
    // Must come last: Show goes through every pointer of the struct, and they are null until
    // assigned above.
    fields.Show(false);
    return fields;
}

}  // namespace vat_settlement
