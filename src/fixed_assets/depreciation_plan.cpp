/*
 * Converts a plan between the asset record's columns and the rows a window edits, and judges and
 * parses single cells. Loading and storing share one convention: the record keeps the index of the
 * last row, not the number of rows. The domain checks build on each other, from a column's domain
 * to one cell, then to the first bad cell of a plan or to a cell spoiled by its sources. The text
 * functions carry amounts through the currency type in both directions.
 */
#include "fixed_assets/depreciation_plan.h"

#include <algorithm>

#include "platform/amounts.h"
#include "platform/currency.h"

namespace fixed_assets {

Plan BlankPlan() { return Plan(1); }

int StoredLastPlanRow(const core::FixedAssetRecord& record) {
    // A stored 75 reads as 60 and a stored -3 as 0, so the row index stays valid and a loaded plan
    // has at least one row.
    return std::clamp<int>(record.planRowCount, 0, kMaxPlanRows - 1);
}

Plan PlanFromRecord(const core::FixedAssetRecord& record) {
    const int last = StoredLastPlanRow(record);
    Plan plan(last + 1);
    for (int i = 0; i <= last; ++i) {
        const core::DepreciationPlanRow row = record.PlanRow(i);
        PlanLine& line = plan[i];
        line.Set(kColumnYear, row.planYear);
        line.Set(kColumnBase, row.planBase);
        line.Set(kColumnOrdinaryPercent, row.planOrdinaryPercent);
        line.Set(kColumnAdjustment, row.planAdjustmentPercent);
        line.Set(kColumnTotalPercent, row.planTotalPercent);
        line.Set(kColumnOrdinaryQuota, row.planOrdinaryQuota);
        line.Set(kColumnAnticipatedPercent, row.planAnticipatedPercent);
        line.Set(kColumnAnticipatedQuota, row.planAnticipatedQuota);
        line.Set(kColumnTotalQuota, row.planTotalQuota);
        line.note = row.planNote;
        line.registered = row.planRegistered;
    }
    return plan;
}

void StorePlan(const Plan& plan, core::FixedAssetRecord& record) {
    // An empty plan still counts as one row, stored as a blank row 0 with planRowCount 0.
    const int rows = std::clamp<int>(static_cast<int>(plan.size()), 1, kMaxPlanRows);
    record.planRowCount = static_cast<std::int16_t>(rows - 1);
    // Runs over all the record's rows, not just the plan's: after a three-row plan, rows 3 to 60
    // are overwritten with default rows, so nothing of a longer earlier plan survives.
    for (int i = 0; i < kMaxPlanRows; ++i) {
        core::DepreciationPlanRow row;
        // The second test matters for an empty plan, where `rows` is 1 but there is no plan[0] to
        // read.
        if (i < rows && i < static_cast<int>(plan.size())) {
            const PlanLine& line = plan[i];
            row.planYear = static_cast<std::int16_t>(line.Year());
            row.planBase = line.Value(kColumnBase);
            row.planOrdinaryPercent = line.Value(kColumnOrdinaryPercent);
            row.planAdjustmentPercent = line.Value(kColumnAdjustment);
            row.planTotalPercent = line.Value(kColumnTotalPercent);
            row.planOrdinaryQuota = line.Value(kColumnOrdinaryQuota);
            row.planAnticipatedPercent = line.Value(kColumnAnticipatedPercent);
            row.planAnticipatedQuota = line.Value(kColumnAnticipatedQuota);
            row.planTotalQuota = line.Value(kColumnTotalQuota);
            row.planNote = line.note;
            row.planRegistered = line.registered;
        }
        record.SetPlanRow(i, row);
    }
}

core::Domain PlanColumnDomain(int column) {
    // The plan columns are the record's fields 17 (the year) to 27, in the grid's order.
    constexpr int kYearField = 17;
    // "% Ord.", column 3, gives field 19.
    const int field = kYearField + column - kColumnYear;
    for (const core::FieldDomain& domain : core::KindFieldDomains("ba")) {
        if (domain.field == field) return domain.domain;
    }
    return core::Domain::Amount;
}

bool CellBeyondDomain(const PlanLine& line, int column) {
    // The column range is tested first, so the year, row number and note are never looked up. An
    // empty cell is judged as 0, the value it would be stored as.
    return column >= kColumnBase && column <= kColumnTotalQuota &&
           !core::InDomain(PlanColumnDomain(column), line.Value(column));
}

std::optional<PlanCell> FirstCellBeyondDomain(const Plan& plan) {
    for (int row = 0; row < static_cast<int>(plan.size()); ++row) {
        for (int column = kColumnBase; column <= kColumnTotalQuota; ++column) {
            if (CellBeyondDomain(plan[row], column)) return PlanCell{row, column};
        }
    }
    return std::nullopt;
}

// Follows the sources recursively. This ends because each source column has a lower number than
// the column computed from it. For "Totale", a bad "-Ri +Ac" is reached through "Quota ord." and
// then "% Tot.".
bool CellOutOfRange(const PlanLine& line, int column) {
    if (CellBeyondDomain(line, column)) return true;
    const PlanSources sources = PlanColumnSources(column);
    for (int i = 0; i < sources.count; ++i) {
        if (CellOutOfRange(line, sources.columns[i])) return true;
    }
    return false;
}

PlanNumber ParsePlanNumber(const QString& text) {
    QString number;
    bool digits = false;
    bool comma = false;
    const QString trimmed = text.trimmed();
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit()) {
            number += c;
            digits = true;
        } else if (i == 0 && c == QLatin1Char('-')) {
            number += c;
        } else if (c == QLatin1Char(',') && !comma) {
            comma = true;
            number += QLatin1Char('.');
        } else {
            break;
        }
    }
    // Separates a cell without a figure from one holding 0: "-" gives none, "0" gives 0.
    if (!digits) return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString PlanAmountEditText(double value) {
    return platform::FormatPlainAmount(platform::Currency::FromDoubleAsShown(value));
}

PlanNumber ParsePlanAmount(const QString& text) {
    const PlanNumber typed = ParsePlanNumber(text);
    // A typed figure of up to fifteen digits is the double's figure of fifteen digits.
    if (!typed) return typed;
    // Uses the same conversion as PlanAmountEditText, so that text and stored value agree when the
    // cell is opened again.
    return platform::Currency::FromDoubleAsShown(*typed).ToDouble();
}

}  // namespace fixed_assets
