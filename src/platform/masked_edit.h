// The masked entry field: a line edit with an input mask whose text is always the form it
// shows, mask blanks included ("__/__/____" when a date field is empty, "12/03/2026" when
// filled), so that callers compare and convert exactly what the user sees. Without a mask it
// is a plain single-line field (text_field.h): control characters stand as blanks.
//
//   MaskedEdit* date = new MaskedEdit(this);
//   date->setMask(MaskedEdit::kDateMask);     // "dd/mm/yyyy", "_" for the blanks
//   if (date->text() == "__/__/____") ...
#pragma once

#include "platform/text_field.h"

namespace platform {

class MaskedEdit : public TextField {
    Q_OBJECT
public:
    // Day, month and four-digit year, blanks shown as "_".
    static constexpr const char* kDateMask = "99/99/9999;_";
    // The form an empty date field shows.
    static constexpr const char* kEmptyDate = "__/__/____";

    explicit MaskedEdit(QWidget* parent = nullptr);

    // The mask in Qt's input-mask syntax; "" for a plain field.
    void setMask(const QString& mask);

    // The text as shown, with the mask's blanks; setText takes the same form ("_" or blank
    // for an empty position).
    QString text() const { return displayText(); }
    void setText(const QString& text);
};

}  // namespace platform
