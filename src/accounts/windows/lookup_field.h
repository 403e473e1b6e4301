// The lookup fields: text fields that name a chart entry (or a fixed asset) by its
// description. Every one of them follows the same protocol:
//   - gaining the focus shows "F5 ricerca facilitata" in the status line;
//   - F5 (with any Shift, Ctrl, Alt) empties the field, shows the field's picker listing from
//     the text it held and writes the choice back into the field, then runs the window's
//     after-pick step, if any (a list that could not be read is told, the field kept as typed,
//     no step run);
//   - the typed characters go through the description type-ahead;
//   - leaving the field clears the hint, then runs the window's check;
//   - the right mouse button opens the edit pop-up menu.
// Entering and leaving the field are those of the window's focus rule (core/windows/field_focus.h):
// a window switch, a cancel or a close is no leave, and a check that refuses the text sends
// the focus back with the rule's SendBack (core::SendFocusBack).
#pragma once

#include <functional>

#include "accounts/windows/search_picker_window.h"
#include "accounts/windows/type_ahead.h"

class QLineEdit;

namespace accounts {

struct LookupFieldOptions {
    std::function<PickerKind()> picker{};   // the picker F5 opens
    std::function<MatchSet()> matchSet{};   // the types the type-ahead completes with
    std::function<void()> afterPick{};      // runs right after the picker's answer is written
    std::function<void()> focusLost{};      // the window's check on leaving the field
    std::function<void()> focusGained{};    // extra step after the hint
    std::function<void()> escape{};         // Esc typed in the field (the key ends there)
    std::function<void()> enter{};          // Enter typed in the field (before the type-ahead)
    bool showHint = true;                 // the status-line hint on gaining the focus
    bool clearHintOnLeave = true;         // the hint cleared on losing the focus
};

void InstallLookupField(QLineEdit* field, LookupFieldOptions options);

// The F5 step alone: the field emptied, the picker shown listing from its text, the answer
// written back. A list that could not be read is told, shows no picker and leaves the field
// as it was typed: false (no after-pick step follows).
bool RunFieldPicker(QLineEdit* field, PickerKind kind);

}  // namespace accounts
