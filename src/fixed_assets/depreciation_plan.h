// The depreciation plan as the plan windows hold it: rows 0 to the last row (at most 61),
// each with the values of the grid's columns, and its codec to and from the eleven plan
// columns of the asset record.
//
//   Plan plan = PlanFromRecord(asset);     // rows 0 to planRowCount
//   plan[0].Set(kColumnNote, ...);
//   StorePlan(plan, asset);                 // planRowCount, rows after the last cleared
//
// A number cell may hold no number: the text typed into it read as none ("" or "-"). Such a
// cell takes no part in the computations and is stored as 0.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/records/fixed_asset_record.h"
#include "core/value_domains.h"

namespace fixed_assets {

inline constexpr int kMaxPlanRows = core::kPlanRows;  // 61: rows 0 to 60

// The columns of the plan grid; column 0 shows the row number (not stored), 1 to 9 are
// numbers, 10 the note.
enum PlanColumn : int {
    kColumnRowNumber = 0,
    kColumnYear = 1,                // "Anno"
    kColumnBase = 2,                // "Costo"
    kColumnOrdinaryPercent = 3,     // "% Ord."
    kColumnAdjustment = 4,          // "-Ri +Ac"
    kColumnTotalPercent = 5,        // "% Tot."
    kColumnOrdinaryQuota = 6,       // "Quota ord."
    kColumnAnticipatedPercent = 7,  // "% Ant."
    kColumnAnticipatedQuota = 8,    // "Quota ant."
    kColumnTotalQuota = 9,          // "Totale"
    kColumnNote = 10,               // "Note"
    kPlanColumnCount = 11,
};

// True for the columns that hold numbers (1 to 9).
constexpr bool IsNumberColumn(int column) {
    return column >= kColumnYear && column <= kColumnTotalQuota;
}

// True for the columns of amounts: the base and the three quotas.
constexpr bool IsPlanAmountColumn(int column) {
    return column == kColumnBase || column == kColumnOrdinaryQuota ||
           column == kColumnAnticipatedQuota || column == kColumnTotalQuota;
}

// The columns computed from the typed ones, "% Tot." and the three quotas, and the cells of its
// row each one's figure is made of, as the plans compute it (the manual plan's
// RecomputeManualPlanRow, the planning and the rebalancing): "% Tot." of "% Ord." and
// "-Ri +Ac"; "Quota ord." of "Costo" and "% Tot."; "Quota ant." of "Costo" and "% Ant.";
// "Totale" of the two quotas. None for the other columns.
struct PlanSources {
    int count = 0;
    int columns[2] = {};
};
constexpr PlanSources PlanColumnSources(int column) {
    switch (column) {
        case kColumnTotalPercent: return {2, {kColumnOrdinaryPercent, kColumnAdjustment}};
        case kColumnOrdinaryQuota: return {2, {kColumnBase, kColumnTotalPercent}};
        case kColumnAnticipatedQuota: return {2, {kColumnBase, kColumnAnticipatedPercent}};
        case kColumnTotalQuota: return {2, {kColumnOrdinaryQuota, kColumnAnticipatedQuota}};
        default: return {};
    }
}

using PlanNumber = std::optional<double>;

// One row of the plan.
struct PlanLine {
    std::array<PlanNumber, kPlanColumnCount> numbers{};  // by column, 1 to 9
    QString note;
    std::int16_t registered = 0;  // planRegistered as stored

    PlanNumber Number(int column) const { return numbers[column]; }
    // The number of the cell, 0 when it holds none.
    double Value(int column) const { return numbers[column].value_or(0.0); }
    void Set(int column, PlanNumber value) { numbers[column] = value; }
    int Year() const { return static_cast<int>(Value(kColumnYear)); }
    bool IsRegistered() const { return registered != 0; }

    bool operator==(const PlanLine&) const = default;
};

using Plan = std::vector<PlanLine>;

// A plan of one blank row: what the windows show before a plan is made or loaded.
Plan BlankPlan();

// The index of the last plan row of a record: planRowCount, read as its nearest bound when it
// lies outside 0 to 60.
int StoredLastPlanRow(const core::FixedAssetRecord& record);

// Rows 0 to the record's last plan row, with their registered flags.
Plan PlanFromRecord(const core::FixedAssetRecord& record);

// Writes the plan into the record's plan columns: planRowCount is the plan's last row index,
// the rows after it are cleared (year 0, amounts 0, empty note, not registered). Each row's
// registered flag is taken from the plan. A plan of more than 61 rows is cut to 61.
void StorePlan(const Plan& plan, core::FixedAssetRecord& record);

// The domain of a number column's stored field (core/value_domains.h, archive "ba"): the
// base, "% Tot." and the quotas are totals, "% Ord." and "% Ant." percentages, "-Ri +Ac" a
// percentage's change; the year is none of the table's (Amount).
core::Domain PlanColumnDomain(int column);

// One cell of a plan: its row (from 0) and its column.
struct PlanCell {
    int row = 0;
    int column = 0;

    bool operator==(const PlanCell&) const = default;
};

// The first cell, row by row and in each row from "Costo" to "Totale", holding a number its
// column's domain does not take, or none: a plan is saved only within the domains the restore
// checks.
std::optional<PlanCell> FirstCellBeyondDomain(const Plan& plan);

// True when the cell of a column from "Costo" to "Totale" holds a number its column's domain
// does not take.
bool CellBeyondDomain(const PlanLine& line, int column);
// True when the cell is beyond its column's domain or is computed, through the cells between,
// from one that is (PlanColumnSources): its figure is no figure. "% Ord." beyond its domain
// makes "% Tot.", "Quota ord." and "Totale" no figures, never "Quota ant.".
bool CellOutOfRange(const PlanLine& line, int column);

// Reads the text of a number cell as typed (comma as decimal separator, an optional leading
// minus): empty when it holds no digit ("", "-", ",").
PlanNumber ParsePlanNumber(const QString& text);

// An amount cell as its editor shows it and reads it back: the cell's figure to the cent, as
// the cell shows it (Currency::FromDoubleAsShown, rounded once: 12,344951 opens "12,34"),
// without thousands points ("5555555555555,55", "-10,00"), and the typed figure (of two
// decimals at most, within a total's domain) stored as the money type holds it, so that the
// figure opens again as typed.
QString PlanAmountEditText(double value);
PlanNumber ParsePlanAmount(const QString& text);

}  // namespace fixed_assets
