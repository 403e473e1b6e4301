/*
 * Lists, reads, adds and deletes payment terms, with the description as the key the callers use
 * and the id kept inside. Reading, adding and deleting start with FindPaymentTerm; adding goes on
 * only when the description is free, and then takes its id from LowestFreeId. Failed archive calls
 * are reported here, at the position of the step.
 */
#include "deadlines/payment_terms.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "deadlines/deadline_access.h"

namespace deadlines {

namespace {

using core::PaymentTermRecord;
namespace store = core::store;

// Shared by the lookups of read, insert and delete and by the search for a free id.
constexpr int kReadPosition = 1149;
constexpr int kAddPosition = 1146;
constexpr int kDeletePosition = 1147;
constexpr int kListReadPosition = 24032;

// The lowest id "0001" to "2000" not in use; "2000" when every one is (its add then fails).
// An id whose find failed ends the search with its status (nothing checked).
store::Answer<QString> LowestFreeId() {
    // With "0001", "0002" and "0004" in use, the third find meets no record and "0003" is the
    // answer, so gaps left by deleted terms are filled first.
    for (int i = 1; i <= kMaxPaymentTerms; ++i) {
        const QString id = core::ZeroPaddedKey(i, PaymentTermRecord::kIdLength);
        const auto found = store::FindId<PaymentTermRecord>(id);
        // Must come before the test for no record: a find that failed has not shown that the id is
        // free.
        if (found.failed()) return {{}, found.status};
        if (!found) return {id};
    }
    return {core::ZeroPaddedKey(kMaxPaymentTerms, PaymentTermRecord::kIdLength)};
}

}  // namespace

store::Answer<QStringList> ListPaymentTerms() {
    store::Answer<QStringList> descriptions;
    const store::OpenArchives open({store::Archive::PaymentTerms});
    if (!open.opened()) return {{}, open.status()};  // told by the open
    descriptions.status = store::ForEachInOrder<PaymentTermRecord>(
        PaymentTermRecord::kDescriptionIndex,
        [&](const PaymentTermRecord& term) { descriptions.value.append(term.description); });
    // The scan appends as it goes, so a failure halfway leaves descriptions to drop; the status
    // stays in the answer for the caller.
    if (store::ReportIfFailed(descriptions, core::kArchivePaymentTerms, kListReadPosition))
        descriptions.value.clear();
    return descriptions;
}

bool ReadPaymentTerm(const QString& description, PaymentTermRecord& term) {
    const store::OpenArchives open({store::Archive::PaymentTerms});
    const auto found = FindPaymentTerm(description);
    core::CheckStatus(found.status, core::kOpRead, core::kArchivePaymentTerms, kReadPosition);
    // When nothing is found, the caller's term keeps what it held.
    if (found) term = *found;
    return found.record.has_value();
}

TermInsertResult InsertPaymentTerm(PaymentTermRecord term, QString* id) {
    // Done before the search, so that the text compared and the text stored are the same: "  30 gg
    // " is looked up and added as "30 gg".
    term.description = term.description.trimmed();
    const store::OpenArchives open({store::Archive::PaymentTerms});
    if (!open.opened()) return TermInsertResult::Failed;
    const auto taken = FindPaymentTerm(term.description);
    // A failed lookup stops here, since it cannot tell whether the description is taken.
    if (store::ReportIfFailed(taken, core::kArchivePaymentTerms, kReadPosition))
        return TermInsertResult::Failed;
    if (taken) return TermInsertResult::Duplicate;
    const store::Answer<QString> free = LowestFreeId();
    if (store::ReportIfFailed(free, core::kArchivePaymentTerms, kReadPosition))
        return TermInsertResult::Failed;
    const QString newId = free.value;
    const int status = store::Add(newId, term);
    core::CheckStatus(status, core::kOpWrite, core::kArchivePaymentTerms, kAddPosition);
    if (status != isam::kOk) return TermInsertResult::Failed;
    if (id) *id = newId;
    return TermInsertResult::Inserted;
}

bool DeletePaymentTerm(const QString& description) {
    const store::OpenArchives open({store::Archive::PaymentTerms});
    const auto found = FindPaymentTerm(description);
    store::ReportIfFailed(found, core::kArchivePaymentTerms, kReadPosition);
    // Covers both a lookup that failed, reported just above, and a description without a term.
    if (!found) return false;
    const int status = store::Remove<PaymentTermRecord>(found.id);
    core::CheckStatus(status, core::kOpDelete, core::kArchivePaymentTerms, kDeletePosition);
    return status == isam::kOk;
}

}  // namespace deadlines
