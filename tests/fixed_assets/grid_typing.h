// Typing into a cell of a plan grid as the user does: the cell cursor on the cell, the
// characters through the cell's editor, Enter to accept.
#pragma once

#include <QString>

namespace fixed_assets {

class PlanGrid;

// Answers false when no editor opened (the edit was refused).
bool TypeIntoCell(PlanGrid* grid, int row, int column, const QString& text);

}  // namespace fixed_assets
