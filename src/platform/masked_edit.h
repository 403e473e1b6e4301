// The masked entry field: a line edit with an input mask whose text is always the form it
// shows, mask blanks included ("__/__/2026" while only the year is typed into a date mask,
// "12/03/2026" when filled), so that callers compare and convert exactly what the user sees.
// Without a mask it is a plain single-line field (text_field.h): control characters stand as
// blanks. The date field of the windows is built on it (core/windows/date_field.h).
//
//   MaskedEdit* code = new MaskedEdit(this);
//   code->setMask("99-999;_");                // "_" for the blanks
//   if (code->text() == "__-___") ...
#pragma once

#include "platform/text_field.h"

namespace platform {

class MaskedEdit : public TextField {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    // The mask in Qt's input-mask syntax; "" for a plain field.
    void setMask(const QString& mask);

    // The text as shown, with the mask's blanks; setText takes the same form ("_" or blank
    // for an empty position).
    QString text() const { return displayText(); }
    void setText(const QString& text);
};

}  // namespace platform
