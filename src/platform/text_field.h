// The single-line text field: a line edit that holds no control characters. A tab, a line
// break or any other control character that reaches it (typed, pasted, dropped, or set) stands
// there as a blank, so that what the field holds, and what is stored from it, stays on one
// line; so do the line and paragraph separators (U+2028, U+2029) and the characters that
// override the direction of the text (U+202A to U+202E, U+2066 to U+2069), so that a name
// cannot show reversed (line_characters.h). A field with a validator of its own,
// or a mask, takes only what those allow.
//
// A text that does not fit the field's length (a paste, a key in a full field) is refused
// with the refusal sound (refusal_sound.h): the field keeps as much of it as its length
// holds, never cut without a sound. So is a text that a validator of the window's refuses.
//
//   auto* name = new TextField(this);   // "Mario\tRossi\n" pasted shows "Mario Rossi "
#pragma once

#include <QLineEdit>
#include <QString>

#include "platform/control_characters.h"

class QValidator;

namespace platform {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

protected:
    // The validator that blanks the control characters, for a subclass that sets it aside
    // (a mask) and back.
    QValidator* OneLineValidator() const { return oneLine_; }

private:
    QValidator* oneLine_;
};

}  // namespace platform
