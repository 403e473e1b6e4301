/*
 * Switches a field on or off and repaints its base colour to match, touching neither its text nor
 * its value.
 */
#include "vat_codes/windows/switched_field.h"

#include <QApplication>
#include <QWidget>

namespace vat_codes {

void SwitchField(QWidget* field, bool enabled) {
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    const QColor background = enabled
                                  ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                                  : QColor(224, 224, 224);
    // Qt picks the colour group by the widget's state, so all three get the same colour.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
    }
    field->setPalette(palette);
}

}  // namespace vat_codes
