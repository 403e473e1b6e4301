// The deletion of a chart entry (anpc, anpc1) as an operation: the checks that refuse it (a
// predefined entry, a master that still has accounts, an entry that a VAT register line
// names) and the deletion, which makes the same checks again inside its batch over the chart
// and the three VAT registers, so that nothing another workstation registered meanwhile is
// left naming a deleted entry.
//
//   if (CheckChartEntryDeletion(id) == ChartDeletion::Allowed) ... ask, then
//   DeleteChartEntry(id);
//
// Archive errors are reported by the status check (the deletion's once its batch is ended).
#pragma once

#include <QString>

namespace accounts {

enum class ChartDeletion {
    Allowed,          // the checks found nothing against it (CheckChartEntryDeletion)
    Deleted,          // DeleteChartEntry removed it
    EntryMissing,     // the chart no longer holds the id
    Predefined,       // an id below 50
    HasAccounts,      // a master that other entries name as their master
    UsedInRegisters,  // a purchase, sales or receipts VAT register line names it
    Failed,           // an archive error, told by the status check
};

// True when the id is the id of a predefined entry (below 50).
bool IsPredefinedEntryId(const QString& id);

// The checks, on the archives as they stand, without writing.
ChartDeletion CheckChartEntryDeletion(const QString& id);

// Removes the entry `id` when the checks, made inside the batch, allow it; only the chart's
// record is removed.
ChartDeletion DeleteChartEntry(const QString& id);

}  // namespace accounts
