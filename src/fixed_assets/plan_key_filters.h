// The key filters of the plan grids: what a character typed into a cell may be. Each answers
// true when the character goes into the cell, false when it is swallowed with a beep.
//
//   FilterPlanGridKey      the registration and change windows: "-Ri +Ac" and "% Ant."
//                          take digits, one comma and (in "-Ri +Ac", first) a minus sign,
//                          their leading number below 100; the note takes anything
//   FilterManualPlanKey    the manual plan window: the same, and "Costo" and "% Ord." too;
//                          "Costo" within its stored field's domain (core/value_domains.h);
//                          an amount column takes two decimals at most
//
// A key is judged by what the cell becomes with it where the caret stands: in "1000,00" a
// digit typed at the start or before the comma makes a larger whole part, taken up to the
// domain's width, and one typed among the decimals a third decimal, refused; a comma typed
// into "12345" after "12" would leave three decimals, refused.
//
// `cell` is the cell's text before the key (a selection the key replaces already taken
// out), `caret` the place in it where the key goes (0 to its length), `key` the character
// typed: 8 Backspace, 9 Tab, 13 Enter, or the character.
#pragma once

#include <QChar>
#include <QString>

namespace fixed_assets {

bool FilterPlanGridKey(int column, const QString& cell, int caret, QChar key);
bool FilterManualPlanKey(int column, const QString& cell, int caret, QChar key);

// The number at the start of a text, read as far as it reads as a number with a decimal
// point ("99,5" is 99, "-5" is -5, "" is 0).
double LeadingNumber(const QString& text);

// The most characters a cell of the column takes (0: no limit); "Costo" as its stored
// field's domain has it typed.
int PlanCellMaxLength(int column);

}  // namespace fixed_assets
