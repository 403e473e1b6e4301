/*
 * Builds the four caption and field pairs of a company's card at fixed heights and returns them in
 * row order.
 */
#include "companies/windows/company_fields.h"

#include <QLabel>
#include <QLineEdit>

#include "core/windows/window_controls.h"

namespace companies {

CompanyFieldWidgets MakeCompanyFields(QWidget* parent, int labelWidth, int fieldLeft,
                                      const char* addressName) {
    const auto label = [&](const char* name, const QString& text, int top) {
        return core::MakeLabel(parent, name, text, 240, top, labelWidth, 300);
    };
    const auto field = [&](const char* name, int length, int top, int width) {
        return core::MakeTextField(parent, name, length, fieldLeft, top, width, 360);
    };
    // Braces evaluate left to right, so creation, and with it Qt's default tab order, runs down
    // the rows. Captions stand 45 twips below their field's top: 285 against 240 in the first row,
    // 735 against 690 in the second.
    return {label("Label1", QStringLiteral("Ragione sociale:"), 285), field("text1", 40, 240, 5550),
            label("Label2", QStringLiteral("Indirizzo:"), 735),       field(addressName, 40, 690, 5550),
            label("Label3", QStringLiteral("Città:"), 1185),          field("text3", 40, 1140, 5550),
            label("Label4", QStringLiteral("Partita iva:"), 1635),    field("text4", 16, 1590, 2400)};
}

}  // namespace companies
