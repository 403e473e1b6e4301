#include "deadlines/deadline_generation.h"

#include "accounts/chart_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "deadlines/deadline_access.h"
#include "deadlines/deadline_plan.h"

namespace deadlines {

namespace {

// Status-check positions: the party's find, then per side the counter read, the counter write
// and the deadline add of a single deadline and of an instalment.
constexpr int kPartyFindPosition = 64;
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
    QString partyCode;
    if (accounts::chart::FindByDescription(partyDescription, &partyCode) != 0) {
        core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, kPartyFindPosition);
        result.status = core::gIsamStatus;
        return result;
    }
    const QString condition = core::gChartEntryReadBuffer.paymentTerm;
    const QString partyType = core::gChartEntryReadBuffer.entryType;
    if (condition.isEmpty()) return result;

    core::OpenPaymentTermsFile();
    if (core::gIsamStatus != 0) {
        result.status = core::gIsamStatus;
        return result;
    }
    const bool termFound = FindPaymentTerm(condition) == 0;
    const core::PaymentTermRecord term = core::gPaymentTermReadBuffer;
    core::ClosePaymentTermsFile();
    if (!termFound) {
        result.message = MissingPaymentTermText(condition);
        return result;
    }

    const DeadlinePlan plan =
        PlanDeadlines(term, platform::Currency::FromDouble(amount), documentDate);
    const std::optional<DeadlineSide> side = SideOfPartyType(partyType);
    if (!side || plan.deadlines.empty()) return result;

    const StorePositions& positions = PositionsOf(*side, plan.single);
    for (const PlannedDeadline& planned : plan.deadlines) {
        Deadline deadline;
        deadline.documentNumber = documentNumber;
        deadline.documentDate = documentDate;
        deadline.partyCode = partyCode;
        deadline.amount = planned.amount.ToDouble();
        deadline.dueDate = planned.dueDate;
        deadline.partyDueKey = PartyDueKey(partyCode, planned.dueDate);
        deadline.kind = plan.kind;
        const QString id = StoreNewDeadline(*side, deadline, positions);
        if (id.isEmpty()) {
            result.status = core::gIsamStatus;
            return result;
        }
        result.ids.append(id);
    }
    return result;
}

}  // namespace deadlines
