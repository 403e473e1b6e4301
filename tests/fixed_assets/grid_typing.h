// Typing into a cell of a plan grid as the user does: the cell cursor on the cell, the
// characters through the cell's editor, Enter to accept.
#pragma once

#include <QString>

class QLineEdit;

namespace fixed_assets {

class PlanGrid;

// Puts the cell cursor on the cell and opens its editor with F2, on the cell's text; nullptr
// when no editor opened (the edit was refused).
QLineEdit* OpenCellEditor(PlanGrid* grid, int row, int column);
// Accepts the editor's text with Enter, as the grid commits it.
void AcceptCell(QLineEdit* editor);

// Types the text over the cell's whole text and accepts it; false when no editor opened.
bool TypeIntoCell(PlanGrid* grid, int row, int column, const QString& text);

}  // namespace fixed_assets
