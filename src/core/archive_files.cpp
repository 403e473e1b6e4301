/*
 * Creates the bank, cash, fixed-asset and withholding archives that do not exist yet, and closes
 * the session's archives at the exit. Both creation functions first test which archives are
 * missing, then create those, and add starting data only where the creation succeeded. A failure
 * on one archive does not stop the other.
 */
#include "core/archive_files.h"

#include <QFile>

#include "core/archive_access.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_table.h"
#include "core/store/session_records.h"
#include "core/wait_cursor.h"
#include "isam/isam.h"

namespace core {

// Status-check position of a counter reset by a creation.
constexpr int kCounterResetPosition = 3200;

namespace {

// Writes a counter of the session's counters archive with the value 0 and an empty text.
void ResetCounter(const QString& key) {
    WriteRecord(store::SessionHandle<CounterRecord>(), key, CounterRecord{}, kWriteStore);
    CheckIsamStatus(kOpWrite, kArchiveCounters, kCounterResetPosition);
}

// Creates a missing archive; true when the creation succeeded.
template <class R>
bool CreateMissing(const QString& name, int archive, int position) {
    // The outcome is read from the last archive status: CheckIsamStatus puts it back after
    // reporting a failure, so the test below still sees the creation's result.
    CreateArchive<R>(name);
    CheckIsamStatus(kOpCreate, archive, position);
    return LastArchiveStatus() == 0;
}

}  // namespace

void CreateBankCashArchives() {
    const QString accounts = YearArchiveName("cc");
    const QString movements = YearArchiveName("cx");
    const bool accountsMissing = !ArchiveExists(accounts);
    const bool movementsMissing = !ArchiveExists(movements);
    const bool accountsCreated =
        accountsMissing && CreateMissing<BankAccountRecord>(accounts, 35, 678);
    const bool movementsCreated =
        movementsMissing && CreateMissing<BankCashMovementRecord>(movements, 36, 679);
    // With "cx" already there, movementsCreated is false and its counter keeps its value.
    if (movementsCreated) ResetCounter(QStringLiteral("mcc"));
    if (accountsCreated) {
        // A local handle, closed again below, leaves gBankAccountFile unchanged.
        std::int32_t handle = 0;
        if (OpenArchive(accounts, handle) == isam::kOk) {
            BankAccountRecord cash;
            cash.description = kCashAccountDescription;
            WriteRecord(handle, kCashAccountId, cash, kWriteAdd);
            CloseArchive(handle);
        }
    }
}

void EnsureAssetFiles() {
    const QString assets = CompanyArchiveName("ba");
    const QString withholding = YearArchiveName("ra");
    const bool assetsMissing = !ArchiveExists(assets);
    const bool withholdingMissing = !ArchiveExists(withholding);
    const bool assetsCreated = assetsMissing && CreateMissing<FixedAssetRecord>(assets, 34, 2339);
    const bool withholdingCreated =
        withholdingMissing && CreateMissing<WithholdingTaxRecord>(withholding, 37, 2340);
    // With "ba" present and "ra" missing, only "ra" is created, at position 2340, and only "mra"
    // goes back to 0.
    if (withholdingCreated) ResetCounter(QStringLiteral("mra"));
    if (assetsCreated) ResetCounter(QStringLiteral("ba"));
}

bool CloseSessionArchives() {
    WaitCursor hourglass;
    using store::Archive;
    for (Archive archive : {Archive::Companies, Archive::VatCodes, Archive::CompanyYear,
                            Archive::Chart, Archive::Counters})
        store::detail::CloseWithCheck(archive, store::detail::Entry(archive).closePosition);
    QFile www(gDataDir + QStringLiteral("www"));
    // A failed open skips the write, and write answers -1 on an error. An empty company name still
    // writes the line end. The closes above do not affect the result.
    const bool written =
        www.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        www.write((store::CompanyInUse().companyName + QStringLiteral("\r\n")).toUtf8()) >= 0;
    return written;
}

}  // namespace core
