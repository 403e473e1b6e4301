// GenerateDeadlines: the deadlines of a registered document, written inside the save that
// registers it.
//
// From the party's description it reads the chart entry (its id is the deadlines' party code,
// its type chooses the archive: "c" customers "sd", "f" and "ag" suppliers "sf", see
// SideOfPartyType) and the entry's payment condition, reads that payment term from "cpag",
// plans the deadlines (deadline_plan.h) and adds each one under a new id drawn from the side's
// counter ("scaclird" / "scafornrd"), eight digits, drawing again while an id is taken.
//
// The save that calls it:
//   1. takes its counter locks, "iv" first, then CounterKey(side), and holds them to the end;
//   2. opens the side's deadline archive (a store::OpenArchives of SideArchive(side))
//      and puts it and the counters "pr" into its one batch, with its own archives;
//   3. holds the status reports back for the whole of locks and batch (core::SaveScope does),
//      since GenerateDeadlines only checks its failures;
//   4. calls GenerateDeadlines inside the batch; a result whose status is not 0 means an
//      archive failure, already checked at its position: the save rolls back (no deadline,
//      no counter value spent, no document) and the held report is shown after it;
//   5. after the commit and the unlock, shows `message` when it is not empty (a payment term
//      the party names but "cpag" no longer holds): the document is saved without deadlines.
//
//   core::SaveScope save({"iv", deadlines::CounterKey(side)},
//                        {store::Archive::Counters, store::Archive::SalesVat,
//                         store::Archive::DocumentLines, store::Archive::CustomerDeadlines});
//   ...
//   const deadlines::GenerationResult deadlines =
//       deadlines::GenerateDeadlines(party, total, number, DateToKey(documentDate));
//   if (deadlines.status != 0) return Result::Failed;
//   if (save.Commit(...) != 0) return Result::Failed;
//   ... after the scope: if (!deadlines.message.isEmpty()) Refuse(deadlines.message);
//
// Nothing is written, with an empty result, for a party without a payment condition, a term
// that is a description only, or a party of another type. A negative amount (a credit note)
// makes one deadline of kind "rd" due on the document date. A payment term that could not be
// read ("cpag" in use past the bound, a disk error) is no term "no longer registered": its
// status is checked (5, 20, 24031) and answered, and the save stops.
#pragma once

#include <QString>
#include <QStringList>

namespace deadlines {

struct GenerationResult {
    int status = 0;       // 0, or the status of the archive call that failed (already checked)
    QString message;      // "La condizione di pagamento X non risulta più registrata", or ""
    QStringList ids;      // the ids written, in instalment order
};

// partyDescription: the chart description of the customer or supplier; amount: the document
// total in euro (negated by the credit notes); documentNumber: as it is to be stored;
// documentDate: yyyymmdd, stored unchanged.
GenerationResult GenerateDeadlines(const QString& partyDescription, double amount,
                                   const QString& documentNumber, const QString& documentDate);

// The message of a payment condition that "cpag" no longer holds.
QString MissingPaymentTermText(const QString& condition);

}  // namespace deadlines
