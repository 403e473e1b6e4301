// The depreciation of one year summed over every asset (disposed ones too): one general
// total, or one line per category or class in the order the description-ordered scan first
// meets them (letter case ignored, named as first met), counting every row of the year or
// only the rows registered by the yearly depreciation. RIEPBENE lists and prints the lines.
#pragma once

#include <QString>
#include <QStringList>

namespace fixed_assets {

enum class SummaryGrouping { General, Category, Class };

struct SummaryRequest {
    int year = 0;
    SummaryGrouping grouping = SummaryGrouping::General;
    bool onlyRegistered = false;
};

// The lines: "Totale:" and the total; or the groups, hyphens under the amounts and "Totale".
// Names in 31 columns (cut), amounts right-aligned after a blank in a column that holds the
// widest sum the money type computes (SummaryLineLength() characters in all); the total adds
// the amounts as shown.
QStringList SummariseDepreciation(const SummaryRequest& request);
int SummaryLineLength();

}  // namespace fixed_assets
