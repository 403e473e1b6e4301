// The masked entry field: a line edit with an input mask whose text is always the form it
// shows, mask blanks included ("__/__/2026" while only the year is typed into a date mask,
// "12/03/2026" when filled), so that callers compare and convert exactly what the user sees.
// Without a mask it is a plain single-line field (text_field.h): control characters stand as
// blanks. The date field of the windows is built on it (core/windows/date_field.h).
//
//   MaskedEdit* code = new MaskedEdit(this);
//   code->setMask("99-999;_");                // "_" for the blanks
//   if (code->text() == "__-___") ...
//
// A paste or a drop (Ctrl+V, Shift+Insert, the middle button, the edit menu's "Incolla", a text
// dropped on the field) is taken whole, from the caret or the selection's start, when the mask
// has a place for each of its characters: a character the next position takes, the separator
// that stands there, or a separator further on, which leaves the positions before it as they
// were ("12/03/2026" and "12032026" alike). A text with a character the mask has no place for
// ("12.03.2026", a letter in a date) or longer than the positions left is refused with the
// refusal sound, and the field keeps what it held. Backspace and Delete blank the position
// before and after the caret.
#pragma once

#include "platform/text_field.h"

class QDropEvent;
class QMouseEvent;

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

    void Paste(const QString& text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// True when the input mask (Qt's syntax) has a place for every character of `text` put in
// from `position` on, as above.
bool MaskTakesWhole(const QString& mask, int position, const QString& text);

}  // namespace platform
