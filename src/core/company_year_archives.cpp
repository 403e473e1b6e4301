#include "core/company_year_archives.h"

#include <functional>

#include "core/archive_creation.h"
#include "core/records/bank_records.h"
#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/raw_records.h"
#include "core/store/whole_archives.h"

namespace core {

namespace {

// Positions of the status checks of this creation.
constexpr CreationPositions kPositions{2301, 2321, 2322, 2323};

// The cash account of a new company: its description, every other field cleared.
BankAccountRecord NewCashAccount() {
    BankAccountRecord cash;
    cash.description = kCashAccountDescription;
    return cash;
}

// A counter of a new company, under `key`.
CounterRecord NewCompanyCounter(const QString& key) {
    CounterRecord counter;
    if (key == QStringLiteral("conto")) counter.counterValue = kNewCompanyChartCounter;
    return counter;
}

// An archive of the set: its name, its suffix, its number in the status checks, the store's
// name of it and its create (empty).
struct SetArchive {
    QString name;
    QString suffix;
    int archive;
    store::Archive kind;
    int (*create)(const QString& name);
};

// The year's archive after which the company's own archive, its fixed assets, is made.
constexpr char kAssetsAfter[] = "cx";

// The archives of the set of `year` for `companyCode`, in the order they are made: those of
// the list made with the year, in its order, the company's own archive (named without a year)
// after kAssetsAfter.
std::vector<SetArchive> CompanyYearSet(const QString& year, const QString& companyCode) {
    std::vector<SetArchive> set;
    for (const YearArchive& archive : kYearArchives) {
        if (!MadeWithTheYear(archive)) continue;
        const QString suffix = QString::fromLatin1(archive.suffix);
        set.push_back({YearArchiveName(year, companyCode, suffix), suffix, archive.archive,
                       archive.kind, archive.create});
        if (suffix == QLatin1String(kAssetsAfter)) {
            const QString own = QString::fromLatin1(kCompanyArchiveSuffix);
            set.push_back({CompanyArchiveName(companyCode, own), own, kArchiveAssets,
                           store::Archive::Assets, &store::CreateByName<FixedAssetRecord>});
        }
    }
    return set;
}

// Writes the starting records into the archive just created on `handle`, as `starting` says:
// each stored with its status check, or added with none.
void WriteStartingRecords(std::int32_t handle, const SetArchive& archive,
                          const StartingRecords& starting) {
    for (const auto& [id, record] : starting.records) {
        if (starting.added) {
            store::WriteRawRecord(handle, archive.kind, id, record, kWriteAdd);
            continue;
        }
        CheckStatus(store::WriteRawRecord(handle, archive.kind, id, record, kWriteStore), kOpWrite,
                    archive.archive, kPositions.write);
    }
}

}  // namespace

StartingRecords NewCompanyStartingRecords(const QString& suffix) {
    StartingRecords starting;
    const auto add = [&](const QString& id, const auto& record) {
        starting.records.emplace_back(id, records::Encode(record));
    };
    if (suffix == QStringLiteral("ct")) add(QStringLiteral("1"), CompanyYearRecord{});
    if (suffix == QStringLiteral("si")) add(QStringLiteral("1"), VatBalancesRecord{});
    if (suffix == QStringLiteral("cc")) {
        add(kCashAccountId, NewCashAccount());
        starting.added = true;
    }
    if (suffix == QStringLiteral("pr"))
        for (const QString& key : NewCompanyCounterKeys()) add(key, NewCompanyCounter(key));
    return starting;
}

QStringList NewCompanyCounterKeys() {
    QStringList keys = {"rr",       "mc",       "mm",        "ia",       "ic",     "iv",
                        "conto",    "dati",     "scaclird",  "scaclitr", "scafornrd",
                        "giornale", "codpag"};
    for (const char* prefix : {"fv", "prot", "co", "regiv", "regia"})
        for (int i = 1; i <= 9; ++i) keys << QString::fromLatin1(prefix) + QString::number(i);
    keys << "mcc" << "ba" << "mra";
    return keys;
}

bool CreateCompanyYearArchives(const QString& year, const QString& companyCode,
                               QStringList* created, WhenThere whenThere) {
    const std::vector<SetArchive> set = CompanyYearSet(year, companyCode);
    bool written = true;
    for (const SetArchive& archive : set) {
        const StartingRecords starting = NewCompanyStartingRecords(archive.suffix);
        std::function<void(std::int32_t)> fill;
        if (!starting.records.empty())
            fill = [&](std::int32_t handle) { WriteStartingRecords(handle, archive, starting); };
        const Creation creation = CreateArchive(archive.name, archive.create, archive.archive,
                                                kPositions, whenThere, fill, !starting.added);
        // An archive this call did not create is not its own; one it made, or failed to make
        // whole, is.
        if (creation == Creation::Existed) continue;
        if (creation != Creation::Created) written = false;
        if (creation != Creation::NotCreated && created) *created << archive.name;
    }
    if (!written) return false;
    for (const SetArchive& archive : set)
        if (!store::ExistsByName(archive.name)) return false;
    return true;
}

}  // namespace core
