// The rule of a field or a cell that filters what it takes: one rule over the whole text an
// edit would leave, so that a key, a paste, a drop and the edit menu's "Incolla" are judged
// alike. The rule answers the text the field takes for it - the same text, or the same figure
// written as the field writes it ("1.234,56" pasted into a cell that holds "1234,56") - or none
// when the field refuses it, with the refusal sound (refusal_sound.h), keeping what it held.
//
//   TextRule rule = DigitsOnly;
//   TypedKey(rule, "12", 2, QLatin1Char('3'));   // "123"
//   TypedKey(rule, "12", 2, QLatin1Char('a'));   // none: refused
//   EditedText(rule, "12", "1a2");               // none: a paste or a drop refused
//
// A key is taken only as typed: a key whose text the rule would write otherwise (a "." after
// "1" that a figure's rule reads as the decimal comma) is refused. Characters taken out of the
// text (Backspace, Delete, a cut, a selection typed or pasted over) are judged as a key is:
// taken when the rule takes, as it stands, the text they leave, refused otherwise ("99,5" with
// its comma taken out is "995", which a percentage below 100 refuses). Backspace takes out the
// character before the caret and Delete the one after it, in every filtered field alike.
//
//   EditedText(BelowHundred, "99,5", "995");      // none: refused
//
// A field takes the rule with platform::TextField::SetRule (text_field.h).
#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

using TextRule = std::function<std::optional<QString>(const QString& text)>;

// The rule of the fields that take digits only ("0" to "9"; the empty text too).
std::optional<QString> DigitsOnly(const QString& text);

// True when `after` is `before` with characters taken out at one place (or nothing taken out).
bool IsTakenOut(const QString& before, const QString& after);

// What the field takes when an edit turns its text `before` into `after`: when characters were
// only taken out, `after` if the rule takes it as it stands; otherwise the rule's answer for
// `after`.
std::optional<QString> EditedText(const TextRule& rule, const QString& before,
                                  const QString& after);

// The text a key leaves in `text` at `caret` (a selection the key replaces already taken out):
// 8 Backspace and 127 Delete take out the character before or after the caret, another control
// character (9 Tab, 13 Enter) leaves the text as it is, and a character goes in at the caret;
// a key that changes the text is taken when the rule takes the text it leaves as it stands,
// none when it is refused.
std::optional<QString> TypedKey(const TextRule& rule, const QString& text, int caret, QChar key);

}  // namespace platform
