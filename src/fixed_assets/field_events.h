// The entry into and the exit from a field, as the fixed-asset windows handle them: focus
// that moves to or from a message, a picker or a pop-up menu and back is neither.
//
//   OnFieldFocus(text4, [this] { text4GotFocus(); }, [this] { text4LostFocus(); });
//
// A check that refuses the text of the field it is leaving puts the focus back with
// RefuseFieldExit: the return into the field is then no entry (its entry step does not run
// again), and the exit it makes meanwhile is no exit.
#pragma once

#include <functional>

class QWidget;

namespace fixedassets {

void OnFieldFocus(QWidget* field, std::function<void()> gained, std::function<void()> lost);

// Puts the focus back into the field after the current event, as the return of a refusal.
void RefuseFieldExit(QWidget* field);

}  // namespace fixedassets
