// The rule of the plan grids' cells (the registration, change and manual plan windows): what a
// cell of a column holds, judged on the whole text an edit would leave in it, so that a typed
// key, a paste and a drop meet one rule (platform/text_rule.h). Each window says which columns
// may be typed into; the rule is the same in all.
//
// A number cell holds its figure as typed: digits, one comma before the decimals and, in
// "-Ri +Ac" only, a minus sign as its first character ("1234,5", "-5", "12,", or nothing). A
// text in the form the amount fields read (platform/amounts.h: "1.234,56", "12.5", " 40 ") is
// the same figure written that way ("1234,56", "12,5", "40"). Refused, whatever way it comes:
// any other character, a minus elsewhere, "% Ord.", "-Ri +Ac" and "% Ant." whose whole part
// reaches 100 of either sign ("-125" too) or that pass 5 characters, an amount with more than two decimals, a "Costo"
// beyond its stored field's domain (core/value_domains.h) or longer than its domain is typed.
//
//   PlanCellText(kColumnBase, "1.234,56")     // "1234,56"
//   PlanCellText(kColumnBase, "1234,567")     // none: a third decimal
//   PlanCellText(kColumnAdjustment, "-5")     // "-5"
//   PlanCellText(kColumnOrdinaryPercent, "100")  // none
//
// The note takes any text; its 40 characters are the cell's length (PlanCellMaxLength).
#pragma once

#include <QString>
#include <optional>

namespace fixed_assets {

std::optional<QString> PlanCellText(int column, const QString& text);

// The most characters a cell of the column takes (0: no limit); "Costo" as its stored
// field's domain has it typed.
int PlanCellMaxLength(int column);

}  // namespace fixed_assets
