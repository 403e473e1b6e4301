#include "account_reports/registered_amounts.h"

#include "accounts/chart_access.h"

namespace accountreports {

namespace {

// Where the reads of the sums report a failure.
constexpr int kSumPurchasesPosition = 22101;
constexpr int kSumSalesPosition = 22102;
constexpr int kSumReceiptsPosition = 22103;
constexpr int kMasterLookupPosition = 22104;
constexpr int kChartTypePosition = 22105;

class Summer {
public:
    explicit Summer(const DateKeyRange& range) : range_(range) {}

    template <class Register>
    void Read(int position) {
        ReadRegister<Register>(Register::kAccountIndex, position,
                               [this](const typename Register::Row& row) {
                                   if (range_.Contains(Register::DateKey(row)))
                                       Add(row.accountId, Register::Amount(row));
                               });
    }

    RegisteredAmounts amounts;

private:
    void Add(const QString& accountId, platform::Currency amount) {
        if (accountId.isEmpty()) return;
        amounts.byAccount[accountId] += amount;
        const QString master = MasterOf(accountId);
        if (!master.isEmpty()) amounts.byMaster[master] += amount;
    }

    // The master number of the chart entry `id`; "" when there is no such entry.
    QString MasterOf(const QString& id) {
        auto known = masters_.constFind(id);
        if (known != masters_.constEnd()) return *known;
        QString master;
        const int status = accounts::chart::FindById(id);
        if (status == isam::kOk)
            master = core::gChartEntryReadBuffer.masterNumber;
        else if (status != isam::kNotFound)
            core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, kMasterLookupPosition);
        masters_.insert(id, master);
        return master;
    }

    const DateKeyRange& range_;
    QHash<QString, QString> masters_;
};

}  // namespace

RegisteredAmounts SumRegisteredAmounts(const DateKeyRange& range) {
    Summer summer(range);
    summer.Read<PurchaseRegister>(kSumPurchasesPosition);
    summer.Read<SalesRegister>(kSumSalesPosition);
    summer.Read<ReceiptsRegister>(kSumReceiptsPosition);
    return std::move(summer.amounts);
}

std::vector<ChartLine> ChartEntriesOfType(const QString& type) {
    std::vector<ChartLine> entries;
    QString id;
    int status = core::ReadRecord(core::gChartFile, accounts::chart::kEntryType, core::kReadFind,
                                  type, core::gChartEntryReadBuffer, &id);
    while (status == isam::kOk && core::gChartEntryReadBuffer.entryType == type) {
        entries.push_back(
            {id, core::gChartEntryReadBuffer.description, core::gChartEntryReadBuffer.nature});
        status = accounts::chart::Next(accounts::chart::kEntryType, &id);
    }
    if (status != isam::kOk && status != isam::kNotFound)
        core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, kChartTypePosition);
    return entries;
}

std::vector<EntryAmount> MasterTotals(const DateKeyRange& range) {
    std::vector<EntryAmount> totals;
    for (ChartLine& master : ChartEntriesOfType(QString::fromLatin1(accounts::chart::kMaster)))
        totals.push_back({std::move(master), {}});
    const RegisteredAmounts amounts = SumRegisteredAmounts(range);
    for (EntryAmount& total : totals) total.amount = amounts.OfMaster(total.entry.id);
    return totals;
}

}  // namespace accountreports
