// The refusal of what a field holds: core::Refuse (the beep, the message with the exclamation
// and "Errore") and the focus back into the field.
#pragma once

#include <QString>

class QWidget;

namespace core {
class FieldFocus;
}  // namespace core

namespace deadlines {

// Beeps and shows `text` (style 48, title "Errore"); then the focus goes back into `field`
// when one is given, through `focus` when the window watches its fields with one.
void Refuse(const QString& text, QWidget* field = nullptr, core::FieldFocus* focus = nullptr);
// Only the beep, and the focus back into `field`.
void RefuseSilently(QWidget* field, core::FieldFocus* focus = nullptr);

}  // namespace deadlines
