/*
 * Builds the texts of the labels and writes them into the cells of a table, one table per sheet.
 * For parties the way runs from PartyListEntries, whose entries end with the id, through the
 * ticked ids to BuildPartyLabels, and its texts then feed WriteLabelSheets. That one expects the
 * control already set up and its document started, while WriteLabelPreview does both itself.
 */
#include "party_prints/labels.h"

#include "core/archive_status.h"
#include "core/store/finds.h"
#include "isam/isam.h"
#include "party_prints/chart_scan.h"
#include "platform/report_target.h"

namespace party_prints {

namespace {

// Status-check positions of the chart's reads: the party list, a ticked party.
constexpr int kChartScanPosition = 1705;
constexpr int kPartyReadPosition = 1706;

const QChar kLineBreak(QLatin1Char('\r'));

}  // namespace

QString ManualLabelText(const LabelLayout& layout) {
    // Empty manual lines are kept, so the text always has five lines and the typed ones stay at
    // their height.
    QStringList lines(layout.manualLines.begin(), layout.manualLines.end());
    return lines.join(kLineBreak);
}

QString PartyLabelText(const core::ChartEntryRecord& entry) {
    QStringList lines{entry.description};
    if (!entry.description2.isEmpty()) lines << entry.description2;
    lines << entry.address;
    lines << entry.postCode + QLatin1Char(' ') + entry.town + QLatin1Char(' ') + entry.province;
    return lines.join(kLineBreak);
}

QString PartyListEntry(const QString& id, const core::ChartEntryRecord& entry) {
    // Both fields are cut as well as filled: a name of 40 characters loses 9, one of 5 gains 26
    // blanks, so the town always starts at character 62. The id must stay last, as EntryId takes
    // the final five characters.
    return entry.description.leftJustified(31, QLatin1Char(' '), true) +
           entry.address.leftJustified(31, QLatin1Char(' '), true) + entry.town +
           QString(50, QLatin1Char(' ')) + id;
}

QStringList PartyListEntries(const QString& entryType) {
    QStringList entries;
    ScanPartiesInSnapshot(entryType, kChartScanPosition,
                      [&](const QString& id, const core::ChartEntryRecord& entry) {
                          entries << PartyListEntry(id, entry);
                          return true;
                      });
    return entries;
}

std::vector<QString> BuildPartyLabels(const QStringList& ids, int number) {
    std::vector<QString> labels;
    for (const QString& id : ids) {
        if (id.isEmpty()) continue;
        const auto party = core::store::FindId<core::ChartEntryRecord>(id);
        // Asked before the test for a missing party, which would otherwise pass over a failed read
        // in silence.
        if (party.failed()) {
            // Told once; the labels read so far make no paper (the print's watch saw it).
            core::CheckStatus(party.status, core::kOpRead, core::kArchiveChart, kPartyReadPosition);
            break;
        }
        if (!party) continue;  // a party gone from the chart is left out quietly
        const QString text = PartyLabelText(*party);
        // Copies of one party stay together: two ids with number 2 give a, a, b, b. A negative
        // number is raised to 0, as the cast would make it a huge count.
        labels.insert(labels.end(), static_cast<std::size_t>(std::max(number, 0)), text);
    }
    return labels;
}

int WriteLabelSheets(platform::ReportTarget& control, const LabelGrid& grid, qint64 total,
                     const std::function<QString(qint64)>& text) {
    // Widened before multiplying, so the product is not formed in int.
    const qint64 perSheet = static_cast<qint64>(grid.columns) * grid.rows;
    // With no cells on a sheet `done` would never grow and the loop below would not end.
    if (perSheet <= 0 || total <= 0) return 0;
    int sheets = 0;
    qint64 done = 0;
    while (done < total) {
        // A new page only between sheets, so no empty one follows the last. A grid of 3 by 8 with
        // 50 labels takes 24, 24 and 2: three sheets.
        if (sheets > 0) control.NewPage();
        ++sheets;
        control.StartTable(grid.columns, grid.rows, grid.cellWidthTwips, grid.cellHeightTwips,
                           grid.alignment);
        for (int row = 1; row <= grid.rows && done < total; ++row)
            for (int column = 1; column <= grid.columns && done < total; ++column)
                control.SetCellText(row, column, text(done++));
        control.EndTable();
    }
    return sheets;
}

void WriteLabelPreview(platform::ReportTarget& control, const LabelLayout& layout) {
    control.SetPreview(true);
    const LabelGrid grid = ApplyLabelLayout(control, layout);
    control.StartDoc();
    control.StartTable(grid.columns, grid.rows, grid.cellWidthTwips, grid.cellHeightTwips,
                       grid.alignment);
    const QString manual = ManualLabelText(layout);
    for (int row = 1; row <= grid.rows; ++row)
        for (int column = 1; column <= grid.columns; ++column)
            control.SetCellText(row, column, manual);
    // Set while the table is still open, before EndTable.
    control.SetTableBorders(true);
    control.EndTable();
}

}  // namespace party_prints
