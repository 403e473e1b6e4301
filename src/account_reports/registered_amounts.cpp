/*
 * Adds up the register rows of a period per account and per master, and lists chart entries of a
 * type with those sums. One Summer goes through the registers in turn; a row passes the date
 * check, is added to its account, and then to the master found through the chart. MasterTotals
 * joins the two halves by looking up the listed masters in the finished sums.
 */
#include "account_reports/registered_amounts.h"

#include "core/archive_status.h"
#include "core/records/text_assign.h"
#include "core/store/name_cache.h"
#include "core/store/range_scan.h"
#include "core/store/register_rows.h"

namespace account_reports {

namespace {

namespace store = core::store;

// Where the reads of the sums report a failure.
constexpr int kSumPurchasesPosition = 22101;
constexpr int kSumSalesPosition = 22102;
constexpr int kSumReceiptsPosition = 22103;
constexpr int kMasterLookupPosition = 22104;
constexpr int kChartTypePosition = 22105;

// Paired by index with kRegisters, so both lists must keep the same order: purchases, sales,
// receipts.
constexpr int kPositions[] = {kSumPurchasesPosition, kSumSalesPosition, kSumReceiptsPosition};

// The sums and the name cache last through all the Read calls, so an account met in purchases is
// already cached when sales name it.
class Summer {
public:
    explicit Summer(const store::KeyRange& range) : range_(range) {}

    void Read(VatRegister vatRegister, int position) {
        using Line = store::RegisterLine;
        // Must name every field used below: LineDays takes dateKey for receipts and
        // registrationDate for the others, and LineAmount adds taxable and outsideVat.
        static const store::LineFields kFields(&Line::accountId, &Line::registrationDate,
                                               &Line::dateKey, &Line::taxable, &Line::outsideVat);
        // The range of the date index, each line's date checked as well (once a day).
        LineDays days(vatRegister, range_);
        store::ReadRegisterRows({.vatRegister = vatRegister,
                                 .range = range_,
                                 .fields = &kFields,
                                 .lookups = {store::Archive::Chart},
                                 .readPosition = position},
                                [&](const store::LineRow& line) {
                                    if (!days.InRange(line)) return;
                                    core::records::AssignText(accountId_, line.accountId);
                                    Add(accountId_, LineAmount(line));
                                });
    }

    RegisteredAmounts amounts;

private:
    // A row of 100 on "00071", whose chart entry names master "00070", adds 100 to both. If the
    // chart has no "00071", the 100 still counts in byAccount but in no master.
    void Add(const QString& accountId, platform::Currency amount) {
        if (accountId.isEmpty()) return;
        amounts.byAccount[accountId] += amount;
        const QString master = MasterOf(accountId);
        if (!master.isEmpty()) amounts.byMaster[master] += amount;
    }

    // The master number of the chart entry `id`; "" when there is no such entry.
    QString MasterOf(const QString& id) {
        // The count of finds rises only when the cache really looks the entry up, so a failed
        // lookup is reported once and not again for each later row of that account.
        const int finds = names_.finds();
        const auto& entry = names_.ChartEntry(id);
        if (names_.finds() != finds && entry.failed())  // told at the entry's one lookup
            core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart, kMasterLookupPosition);
        return entry ? entry->masterNumber : QString();
    }

    // Held by reference, so the caller's range must outlive the Summer.
    const store::KeyRange& range_;
    store::NameCache names_;
    QString accountId_;  // of the line read last
};

}  // namespace

RegisteredAmounts SumRegisteredAmounts(const store::KeyRange& range) {
    Summer summer(range);
    for (std::size_t i = 0; i < std::size(kRegisters); ++i) summer.Read(kRegisters[i], kPositions[i]);
    // A member is not moved implicitly on return; without the move both hashes would be copied.
    return std::move(summer.amounts);
}

std::vector<ChartLine> ChartEntriesOfType(const QString& type) {
    std::vector<ChartLine> entries;
    const int status = store::ForEachInRange<core::ChartEntryRecord>(
        core::ChartEntryRecord::kEntryTypeIndex, store::KeyRange::Prefix(type),
        [&](const core::ChartEntryRecord& entry, const QString& id) {
            // A prefix range also covers longer types, as "cc" under "c", so the type is compared
            // in full.
            if (entry.entryType != type) return false;
            entries.push_back({id, entry.description, entry.nature});
            return true;
        });
    // After a failed read the entries gathered so far are still returned.
    core::CheckStatus(status, core::kOpRead, core::kArchiveChart, kChartTypePosition);
    return entries;
}

std::vector<EntryAmount> MasterTotals(const store::KeyRange& range) {
    std::vector<EntryAmount> totals;
    // Starting from the chart's masters keeps those without rows in the list, with a default
    // amount, and leaves out a master number that no entry of the master type has.
    for (ChartLine& master : ChartEntriesOfType(QString::fromLatin1(core::ChartEntryRecord::kMasterType)))
        totals.push_back({std::move(master), {}});
    const RegisteredAmounts amounts = SumRegisteredAmounts(range);
    for (EntryAmount& total : totals) total.amount = amounts.OfMaster(total.entry.id);
    return totals;
}

}  // namespace account_reports
