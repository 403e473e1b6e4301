// The description type-ahead of the lookup fields: while the user types into a field that
// names a chart entry, from the third character on the field shows the first description
// of the chart (in the order of the descriptions) of a wanted entry type that begins with
// the typed text, the completed tail selected after the caret. It is on when the parameter
// autoComplete is 1.
//
// Every lookup field of the program gets it with InstallDescriptionTypeAhead:
//
//   InstallDescriptionTypeAhead(text7, {.matchSet = [] { return MatchSet::Of({"m", "cc"}); }});
//
// The typed part is the text before a selection that runs to its end: a character typed over
// the completed tail goes on from the typed part, and the completion is looked up again (the
// letter the completion shows next keeps it). Backspace over the tail drops the tail.
//
// Only printable characters and Backspace are worked on; Tab, Enter and the other control
// characters (Ctrl+C, Ctrl+V, Esc...) go to the field unchanged. A window's own Esc and Enter
// actions run before the completion, whatever autoComplete holds.
#pragma once

#include <QString>
#include <functional>

#include "accounts/match_set.h"

class QLineEdit;
class QObject;
class QKeyEvent;

namespace accounts {

// True when the parameter autoComplete is 1.
bool AutoCompleteOn();

// The completion for one key, run before the field edits its text. keyCode is the key's
// character code (8 Backspace, 9 Tab, 13 Enter, else the character); it is set to 0 when the
// key is consumed. Does nothing when autoComplete is off or the match set is empty.
void DescriptionTypeAhead(QLineEdit& field, int& keyCode, const MatchSet& wanted);

struct TypeAheadOptions {
    std::function<MatchSet()> matchSet{};  // the types wanted at the moment of the key
    std::function<void()> escape{};        // Esc: the window's action (the key ends there)
    std::function<void()> enter{};         // Enter: the window's action, then the key goes on
};

// Hooks the type-ahead into the field's key presses. Returns the filter (owned by the field).
QObject* InstallDescriptionTypeAhead(QLineEdit* field, TypeAheadOptions options);

// The character code of a key press as the completion sees it: 8, 9, 13, 27, the code of a
// printable character, or -1 for any other key (control characters, shortcuts, keys
// without a character), which the completion leaves to the field.
int TypeAheadKeyCode(const QKeyEvent& event);

}  // namespace accounts
