// The label texts and the filling of the sheets of ETIC. The labels fill the cells of the
// layout's grid row by row from the top left, sheet after sheet; the document ends right after
// the last label. The party list holds one entry per customer or supplier (name, address, town
// and, as its last five characters, the record id); a party's label is its name, its second
// name line when there is one, its address and "CAP town province".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/records/company_year_records.h"
#include "party_prints/label_layout.h"

namespace platform {
class ReportTarget;
}

namespace party_prints {

// The manual label: the five manual lines joined by carriage returns.
QString ManualLabelText(const LabelLayout& layout);
// A party's label, lines joined by carriage returns.
QString PartyLabelText(const core::ChartEntryRecord& entry);

// An entry of the party list: name and address each filled to 31 characters, the town, 50
// blanks and the five-digit id.
QString PartyListEntry(const QString& id, const core::ChartEntryRecord& entry);
// The id an entry ends with.
inline QString EntryId(const QString& entry) { return entry.right(5); }

// The entries of the parties of the type ("c", "f") in name order; a failed read is reported
// and ends the list.
QStringList PartyListEntries(const QString& entryType);

// The labels of the ticked entries (their ids, in list order), `number` copies of each; an
// entry whose party is no longer in the chart is skipped; one that cannot be read is reported
// and ends the reading (the print watching it makes no paper).
std::vector<QString> BuildPartyLabels(const QStringList& ids, int number);

// Fills the sheets with `total` labels, the text of label i (from 0) given by `text`, into a
// control set up by ApplyLabelLayout whose document was then started. Answers the sheets used.
int WriteLabelSheets(platform::ReportTarget& control, const LabelGrid& grid, qint64 total,
                     const std::function<QString(qint64)>& text);

// The preview of one sheet: every cell holds the manual label, outlines drawn. Starts its own
// document on the control, in preview mode; the window ends it through its watch.
void WriteLabelPreview(platform::ReportTarget& control, const LabelLayout& layout);

}  // namespace party_prints
