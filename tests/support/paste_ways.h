// The ways a text comes into a field whole, as a user brings it: the paste keys Ctrl+V and
// Shift+Insert, the edit menu's "Incolla", the field's own menu where the program's is not
// installed (QLineEdit::paste), and a drop at the caret. Each takes the text from the clipboard
// (a drop from its own data).
//
//   for (PasteWay way : kPasteWays) { ...; PasteBy(field, "1.234,56", way, editMenu); ... }
#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace testsupport {

enum class PasteWay { CtrlV, ShiftInsert, EditMenu, OwnMenu, Drop };

inline constexpr PasteWay kPasteWays[] = {PasteWay::CtrlV, PasteWay::ShiftInsert,
                                          PasteWay::EditMenu, PasteWay::OwnMenu, PasteWay::Drop};

// What the edit menu's "Incolla" does with the field: the program's menu
// (main_window::PasteText), or the door it goes through (platform::TextField::Paste).
using EditMenuPaste = std::function<void(QLineEdit* field)>;

// Puts the text into the field by the way, where its caret or selection stands (a drop lands at
// the caret and replaces no selection).
void PasteBy(QLineEdit* field, const QString& text, PasteWay way, const EditMenuPaste& editMenu);

const char* PasteWayName(PasteWay way);

}  // namespace testsupport
