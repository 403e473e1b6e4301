#include "core/store/archive_files.h"

#include "core/archive_status.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"

namespace core::store {

// Status-check positions of a counter reset by a creation, and of the cash account's write.
constexpr int kCounterResetPosition = 3200;
constexpr int kCashAccountPosition = 3201;

namespace {

// Writes a counter of the session's counters archive with the value 0 and an empty text.
void ResetCounter(const QString& key) {
    CheckStatus(store::Store(key, CounterRecord{}), kOpWrite, kArchiveCounters,
                kCounterResetPosition);
}

// Creates a missing archive; true when the creation succeeded.
template <class R>
bool CreateMissing(const QString& name, int archive, int position) {
    return CheckStatus(store::CreateByName<R>(name), kOpCreate, archive, position) == 0;
}

// Writes the cash account into the bank-account archive `accounts` unless it holds it: a new
// archive, or one whose cash account a creation stopped before writing (a failed write, or
// the program killed). A failed write is reported.
void CompleteCashAccount(const QString& accounts) {
    const store::ArchiveByName file(accounts, kArchiveBankAccounts, {});  // the open told later
    if (!file.opened()) return;
    const auto found = store::FindId<BankAccountRecord>(kCashAccountId, file.handle());
    if (found || found.failed()) {
        CheckStatus(found.status, kOpRead, kArchiveBankAccounts, kCashAccountPosition);
        return;
    }
    BankAccountRecord cash;
    cash.description = kCashAccountDescription;
    CheckStatus(store::Add(kCashAccountId, cash, file.handle()), kOpWrite, kArchiveBankAccounts,
                kCashAccountPosition);
}

}  // namespace

void CreateBankCashArchives() {
    const QString accounts = YearArchiveName("cc");
    const QString movements = YearArchiveName("cx");
    const bool accountsMissing = !store::ExistsByName(accounts);
    const bool movementsMissing = !store::ExistsByName(movements);
    const bool accountsThere =
        !accountsMissing || CreateMissing<BankAccountRecord>(accounts, 35, 678);
    const bool movementsCreated =
        movementsMissing && CreateMissing<BankCashMovementRecord>(movements, 36, 679);
    if (movementsCreated) ResetCounter(QStringLiteral("mcc"));
    if (accountsThere) CompleteCashAccount(accounts);
}

void EnsureAssetFiles() {
    const QString assets = CompanyArchiveName("ba");
    const QString withholding = YearArchiveName("ra");
    const bool assetsMissing = !store::ExistsByName(assets);
    const bool withholdingMissing = !store::ExistsByName(withholding);
    const bool assetsCreated = assetsMissing && CreateMissing<FixedAssetRecord>(assets, 34, 2339);
    const bool withholdingCreated =
        withholdingMissing && CreateMissing<WithholdingTaxRecord>(withholding, 37, 2340);
    if (withholdingCreated) ResetCounter(QStringLiteral("mra"));
    if (assetsCreated) ResetCounter(QStringLiteral("ba"));
}

}  // namespace core::store
