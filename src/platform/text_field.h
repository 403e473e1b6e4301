// The single-line text field: a line edit that holds no control characters. A tab, a line
// break or any other control character that reaches it (typed, pasted, dropped, or set) stands
// there as a blank, so that what the field holds, and what is stored from it, stays on one
// line; so do the line and paragraph separators (U+2028, U+2029) and the characters that
// override the direction of the text (U+202A to U+202E, U+2066 to U+2069), so that a name
// cannot show reversed (line_characters.h). A field with a validator of its own,
// or a mask, takes only what those allow.
//
// A text that does not fit the field's length (a paste, a drop, a key in a full field) is
// refused whole with the refusal sound (refusal_sound.h) and the field keeps what it held: what
// is pasted is taken as it is or not at all, never cut ("IT01234567890" pasted into a field of
// eleven characters leaves it as it was). So is a text that a validator of the window's refuses.
//
//   auto* name = new TextField(this);   // "Mario\tRossi\n" pasted shows "Mario Rossi "
//
// A field that filters what it takes has a rule (text_rule.h), which judges every way a text
// comes in: a key by the text it leaves, a paste, a drop or the edit menu's "Incolla" taken
// whole as the text it leaves, written as the rule writes it, or refused with the refusal sound
// and the field keeps what it held. Backspace and Delete take out the character before and
// after the caret, and they, a cut and a selection typed over are judged by the text they leave
// as a key is. A text the program puts in the field (setText) stands as given.
//
//   TakeDigitsOnly(postCode);                      // "12a45" pasted: refused, nothing changes
//   cell->SetRule([](const QString& text) { ... });
#pragma once

#include <QLineEdit>
#include <QString>

#include "platform/control_characters.h"
#include "platform/text_rule.h"

class QKeyEvent;
class QValidator;

namespace platform {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    // Judges from now on every text that comes in by the rule (a field without a mask).
    void SetRule(TextRule rule);

    // Puts a pasted or dropped text in place of the selection, as the field takes a paste:
    // the edit menu's "Incolla" comes here.
    virtual void Paste(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // The validator that blanks the control characters, for a subclass that sets it aside
    // (a mask) and back.
    QValidator* OneLineValidator() const { return oneLine_; }

private:
    QValidator* oneLine_;
    TextRule rule_;
};

// The field (a TextField) judges from now on what comes in by the rule.
void TakeByRule(QLineEdit* field, TextRule rule);

// The field (a TextField) takes the digits "0" to "9" only, typed, pasted or dropped.
void TakeDigitsOnly(QLineEdit* field);

}  // namespace platform
