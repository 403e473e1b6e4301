/*
 * Turns a document's amount into stored deadlines for a party. The party's chart entry gives the
 * payment term and the side, the term gives the plan, and each planned deadline is stored under a
 * newly drawn id. The caller must already hold the counter's lock and a batch over the counters
 * and the deadline archive, because neither is taken here.
 */
#include "deadlines/deadline_generation.h"

#include <optional>

#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "deadlines/deadline_access.h"
#include "deadlines/deadline_plan.h"

namespace deadlines {

namespace {

// Status-check positions: the party's find, the payment term's, then per side the counter
// read, the counter write and the deadline add of a single deadline and of an instalment.
constexpr int kPartyFindPosition = 64;
constexpr int kTermFindPosition = 24031;
// The first row is for customers, the second for suppliers; a customer instalment checks its
// counter read at 69, counter write at 70 and add at 71.
constexpr StorePositions kSingle[] = {{66, 67, 68}, {78, 79, 80}};
constexpr StorePositions kInstalment[] = {{69, 70, 71}, {81, 82, 83}};

const StorePositions& PositionsOf(DeadlineSide side, bool single) {
    const int s = side == DeadlineSide::Customers ? 0 : 1;
    return single ? kSingle[s] : kInstalment[s];
}

}  // namespace

QString MissingPaymentTermText(const QString& condition) {
    return QStringLiteral("La condizione di pagamento ") + condition +
           QStringLiteral(" non risulta più registrata");
}

GenerationResult GenerateDeadlines(const QString& partyDescription, double amount,
                                   const QString& documentNumber, const QString& documentDate) {
    GenerationResult result;
    const auto party = core::store::Find<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, partyDescription);
    if (!party) {
        result.status =
            core::CheckStatus(party.status, core::kOpRead, core::kArchiveChart, kPartyFindPosition);
        return result;
    }
    const QString partyCode = party.id;
    const QString condition = party->paymentTerm;
    const QString partyType = party->entryType;
    // A party without a payment term gets no deadlines, and the result goes back without ids or
    // message.
    if (condition.isEmpty()) return result;

    std::optional<core::PaymentTermRecord> term;
    {
        // Open only for this block; the term is copied out before the archive goes out of scope.
        const core::store::OpenArchives open({core::store::Archive::PaymentTerms});
        if (!open.opened()) {
            result.status = open.status();
            return result;
        }
        const auto found = FindPaymentTerm(condition);
        // A term that could not be read is no term "no longer registered": the save stops.
        if (core::store::ReportIfFailed(found, core::kArchivePaymentTerms, kTermFindPosition)) {
            result.status = found.status;
            return result;
        }
        term = found.record;
    }
    // Reached only when the read did not fail but found no term, so the caller gets a message
    // instead of a failure status.
    if (!term) {
        result.message = MissingPaymentTermText(condition);
        return result;
    }

    const DeadlinePlan plan =
        PlanDeadlines(*term, platform::Currency::FromStored(amount), documentDate);
    const std::optional<DeadlineSide> side = SideOfPartyType(partyType);
    // Entry types other than customer, supplier and "ag" have no deadline archive, so nothing is
    // stored for them.
    if (!side || plan.deadlines.empty()) return result;

    const StorePositions& positions = PositionsOf(*side, plan.single);
    for (const PlannedDeadline& planned : plan.deadlines) {
        // Built afresh for each instalment, which leaves the payment date and movement id empty
        // and the deadline open.
        Deadline deadline;
        deadline.documentNumber = documentNumber;
        deadline.documentDate = documentDate;
        deadline.partyCode = partyCode;
        deadline.amount = planned.amount.ToDouble();
        deadline.dueDate = planned.dueDate;
        // Party "00012" due "20260131" gives "0001220260131", the 13 characters this order
        // compares.
        deadline.partyDueKey = PartyDueKey(partyCode, planned.dueDate);
        deadline.kind = plan.kind;
        const core::store::Added added = StoreNewDeadline(*side, deadline, positions);
        // An empty id marks the failure. Ids of earlier instalments stay in the result, so the
        // status must be tested before they are used.
        if (added.id.isEmpty()) {
            result.status = added.status;
            return result;
        }
        result.ids.append(added.id);
    }
    return result;
}

}  // namespace deadlines
