// The two writes of the withholding archive "ra": the registration of an entry and the
// cancellation of one. The windows check what was typed, fill the plain value below and call
// one operation; archive failures are reported by the operation once everything is
// released, and what else must be said is in the result, for the window to show.
#pragma once

#include <QString>

namespace withholding_tax {

// One entry as typed: the withheld and paid amounts are computed by the registration.
struct WithholdingEntry {
    QString date;          // "dd/mm/yyyy" of the open year
    QString supplierName;  // the name of a supplier or agent of the chart
    double taxable = 0;    // subject to withholding
    double rate = 0;       // percent
    double notSubject = 0;
    QString reason;        // "Causale", at most 30 characters
};

enum class EntrySaveResult {
    Saved,
    NotSupplier,   // the name is no supplier or agent of the chart: nothing drawn or written
    ArchiveInUse,  // "mra" stayed locked by another workstation: nothing written (told)
    Exhausted,     // "mra" has given its last eight-digit id: nothing written (not yet told)
    Failed,        // an archive failure, reported, or a figure beyond its domain
                   // (core/value_domains.h), refused: nothing written, "mra" as before
};

struct EntrySave {
    EntrySaveResult result = EntrySaveResult::Saved;
    QString id;  // the entry's eight-digit id when saved
};

// The text the window refuses an exhausted numbering with.
extern const QString kNumberingExhausted;

// Looks the supplier up again by name, then under the lock of "mra", in one batch over "pr"
// and "ra": draws "mra" and adds the entry under its eight-digit value, drawing again while
// that id is taken. The withheld and paid amounts are ComputeWithholding's.
EntrySave RegisterEntry(const WithholdingEntry& entry);

enum class CancelResult {
    Deleted,
    Gone,    // no entry has the id (not eight digits, or deleted meanwhile): nothing done
    Failed,  // the delete failed, reported: the entry stays
};

// Deletes the entry `id` (eight digits) of "ra".
CancelResult CancelEntry(const QString& id);

}  // namespace withholding_tax
