// The yearly depreciation and its cancellation: the plan rows of one year of the assets not
// disposed of (optionally of one category and/or class) are listed, marked as registered or
// cleared again. One selection serves the four; marking and clearing are one operation in one
// batch on "ba", which reads the selection inside the batch (holding the write lock from its
// start) so that no year is registered twice: only rows at 0 are marked and only rows at
// exactly 1 cleared.
//
//   const YearSelection selection{2024, "mezzi", ""};
//   List1->addItems(DepreciationListLines(selection, DepreciationAction::Register));
//   if (ApplyYearlyDepreciation(selection, DepreciationAction::Register) == MarkResult::Done) ...
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/records/fixed_asset_record.h"

namespace fixed_assets {

struct YearSelection {
    int year = 0;
    QString category;    // "" any; else the whole string, letter case ignored
    QString assetClass;  // likewise
};

enum class DepreciationAction {
    Register,  // rows at 0 become 1
    Cancel,    // rows at exactly 1 become 0
};

// The rows of the asset the action would change: not disposed, matching the filters, rows 0
// to the last of the selected year whose flag is 0 (Register) or exactly 1 (Cancel).
std::vector<int> SelectedPlanRows(const core::FixedAssetRecord& asset,
                                  const YearSelection& selection, DepreciationAction action);

// One line per selected row: the description in 31 columns and the total quota in a column
// that holds the widest quota a plan row takes, after a blank (DepreciationListLength()
// characters in all); the heading over them.
QStringList DepreciationListLines(const YearSelection& selection, DepreciationAction action);
int DepreciationListLength();
QString DepreciationListHeading();

enum class MarkResult {
    Done,          // committed (also when nothing was to change)
    ArchiveInUse,  // told already
    Failed,        // rolled back, told already
};

MarkResult ApplyYearlyDepreciation(const YearSelection& selection, DepreciationAction action);

}  // namespace fixed_assets
