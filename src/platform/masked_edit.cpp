#include "platform/masked_edit.h"

namespace platform {

MaskedEdit::MaskedEdit(QWidget* parent) : TextField(parent) {}

void MaskedEdit::setMask(const QString& mask) {
    setInputMask(mask);
    // A mask takes no control character at any position: it alone decides.
    setValidator(mask.isEmpty() ? OneLineValidator() : nullptr);
}

void MaskedEdit::setText(const QString& text) {
    if (inputMask().isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    // The blank character would be refused where the mask wants a digit: give a space,
    // which leaves the position empty.
    QString plain = text;
    plain.replace(QLatin1Char('_'), QLatin1Char(' '));
    QLineEdit::setText(plain);
}

}  // namespace platform
