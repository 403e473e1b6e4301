#include "companies/new_year.h"

#include <QStringList>

#include "companies/archives_in_the_way.h"
#include "companies/other_companies.h"
#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"
#include "core/wait_cursor.h"
#include "core/year_archives.h"
#include "isam/work_under_way.h"

namespace companies {
namespace {

namespace store = core::store;

// Status-check positions of the new year.
constexpr int kProbePosition = 701;
constexpr int kCreatePosition = 702;
constexpr int kOpenPosition = 703;
constexpr int kWritePosition = 704;
constexpr int kClosePosition = 705;
constexpr int kContoReadPosition = 706;
constexpr int kChartWritePosition = 707;
constexpr int kBankWritePosition = 708;
constexpr int kLockPosition = 709;
constexpr int kAssetCounterReadPosition = 710;
constexpr int kChartReadPosition = 711;
constexpr int kBankReadPosition = 712;
constexpr int kCommitPosition = 713;

// The record lock that keeps two new years of one company from being made at once: taken on
// the counters of the year in use, which every workstation of that year holds open.
const QString kNewYearLock = QStringLiteral("annonuovo");

const QString kOne = QStringLiteral("1");

// The counters of the new year in the order they are written. "conto" and "ba" carry the
// value of the year in use; every other counter starts again from 0.
QStringList NewYearCounterKeys() {
    QStringList keys = {"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm", "ia", "iv",
                        "ic", "conto", "dati", "xx", "yy", "scaclird", "scaclitr", "agente",
                        "scafornrd", "giornale", "mp", "mcc", "ba", "mra"};
    for (const char* prefix : {"fv", "prot", "co", "regiv", "regia"})
        for (int i = 1; i <= 9; ++i) keys << QString::fromLatin1(prefix) + QString::number(i);
    return keys;
}

// The archive `suffix` of the next year.
QString NextYearArchive(const QString& next, const char* suffix) {
    return core::YearArchiveName(next, core::gCompanyCode, QString::fromLatin1(suffix));
}

// Checks a failed step as the status check does; true when it did not fail.
bool Checked(int status, int operation, int archive, int position) {
    return core::CheckStatus(status, operation, archive, position) == isam::kOk;
}

// The counters of the next year: "conto" and "ba" carried from the year in use (a year without
// "ba" starts it at 0), every other one at 0. False when a counter could not be read
// (reported).
bool NewYearCounters(std::vector<std::pair<QString, core::CounterRecord>>& counters) {
    const auto conto = store::FindId<core::CounterRecord>(QStringLiteral("conto"));
    if (!Checked(conto.status, core::kOpRead, core::kArchiveCounters, kContoReadPosition))
        return false;
    const auto assets = store::FindId<core::CounterRecord>(QStringLiteral("ba"));
    if (assets.failed()) {
        core::CheckStatus(assets.status, core::kOpRead, core::kArchiveCounters,
                          kAssetCounterReadPosition);
        return false;
    }
    for (const QString& key : NewYearCounterKeys()) {
        core::CounterRecord counter;
        if (key == QLatin1String("conto")) counter.counterValue = conto->counterValue;
        if (key == QLatin1String("ba") && assets) counter.counterValue = assets->counterValue;
        counters.emplace_back(key, counter);
    }
    return true;
}

// Every entry of the chart in use, under its own id, into the next year's chart; false at the
// first read or write that failed (reported).
bool CarryChart(std::int32_t target) {
    bool written = true;
    const int read = store::ForEachInOrder<core::ChartEntryRecord>(
        core::kIdIndex, [&](const core::ChartEntryRecord& entry, const QString& id) {
            return written = Checked(store::Add(id, entry, target), core::kOpWrite,
                                     core::kArchiveChart, kChartWritePosition);
        });
    return written && Checked(read, core::kOpRead, core::kArchiveChart, kChartReadPosition);
}

// Every bank account and the cash account (open on `current`), in description order, with the
// movements' total and the opening amount started again from zero; false at the first read or
// write that failed (reported).
bool CarryBankAccounts(std::int32_t current, std::int32_t target) {
    bool written = true;
    const int read = store::ForEachInOrder<core::BankAccountRecord>(
        core::BankAccountRecord::kDescriptionIndex,
        [&](core::BankAccountRecord account, const QString& id) {
            account.movementsTotal = 0;
            account.openingBalance = 0;
            return written = Checked(store::Add(id, account, target), core::kOpWrite,
                                     core::kArchiveBankAccounts, kBankWritePosition);
        },
        current);
    return written &&
           Checked(read, core::kOpRead, core::kArchiveBankAccounts, kBankReadPosition);
}

// Creates the archives of the next year that are missing (`made` names those created here),
// then writes, in one batch, every record the year starts with: the company-year record "1"
// (which lists the year, other_companies.h), the VAT balances "1", the counters, the chart
// and the bank accounts carried. True when the batch committed; every failure is reported.
bool MakeYear(const QString& next, QStringList& made) {
    for (const core::YearArchive& year : core::kYearArchives) {
        if (!core::MadeWithTheYear(year)) continue;
        const QString name = NextYearArchive(next, year.suffix);
        // An archive there is one a run stopped before its commit made (LeftAsCreated: empty).
        if (store::ExistsByName(name)) continue;
        const int status = year.create(name);
        if (status == isam::kOk) made << name;
        if (!Checked(status, core::kOpCreate, year.archive, kCreatePosition)) return false;
    }

    std::vector<std::pair<QString, core::CounterRecord>> counters;
    if (!NewYearCounters(counters)) return false;
    // The bank archives of the year in use are made first when missing (their open procedure).
    const store::OpenArchives current({store::Archive::BankAccounts});
    if (!current.opened()) return false;
    const store::OpenClosePositions at{kOpenPosition, kClosePosition};
    const store::ArchiveByName companyYear(NextYearArchive(next, "ct"), core::kArchiveCompanyYear,
                                           at);
    const store::ArchiveByName chart(NextYearArchive(next, "pc"), core::kArchiveChart, at);
    const store::ArchiveByName balances(NextYearArchive(next, "si"), core::kArchiveVatBalances, at);
    const store::ArchiveByName counterArchive(NextYearArchive(next, "pr"), core::kArchiveCounters,
                                              at);
    const store::ArchiveByName banks(NextYearArchive(next, "cc"), core::kArchiveBankAccounts, at);
    for (const store::ArchiveByName* archive :
         {&companyYear, &chart, &balances, &counterArchive, &banks})
        if (!archive->opened()) return false;

    isam::Batch batch({companyYear.handle(), chart.handle(), balances.handle(),
                       counterArchive.handle(), banks.handle()});
    if (!Checked(batch.status(), core::kOpWrite, core::kArchiveCompanyYear, kWritePosition))
        return false;
    if (!Checked(store::Store(kOne, core::CompanyYearRecord{}, companyYear.handle()),
                 core::kOpWrite, core::kArchiveCompanyYear, kWritePosition) ||
        !Checked(store::Store(kOne, core::VatBalancesRecord{}, balances.handle()), core::kOpWrite,
                 core::kArchiveVatBalances, kWritePosition))
        return false;
    for (const auto& [key, counter] : counters)
        if (!Checked(store::Store(key, counter, counterArchive.handle()), core::kOpWrite,
                     core::kArchiveCounters, kWritePosition))
            return false;
    if (!CarryChart(chart.handle()) ||
        !CarryBankAccounts(store::Handle(store::Archive::BankAccounts), banks.handle()))
        return false;
    return Checked(batch.Commit(), core::kOpWrite, core::kArchiveCompanyYear, kCommitPosition);
}

}  // namespace

QString NextYear(const QString& year) {
    return QString::number(year.toInt() + 1).rightJustified(4, QLatin1Char('0'));
}

NewYearResult OpenNextYear(QStringList* inTheWay) {
    const QString next = NextYear(core::gYear);
    // No message waits for a person while the lock is held: the first failure is told once
    // the lock is released.
    const core::KeepFirstStatusReport reports;
    core::CounterLock lock(kNewYearLock);
    if (!lock.granted()) {
        core::CheckStatus(lock.status(), core::kOpWrite, core::kArchiveCounters, kLockPosition);
        return NewYearResult::Failed;
    }

    const int probe = ProbeYear(next, core::gCompanyCode);
    if (probe == isam::kOk) return NewYearResult::AlreadyOpen;
    if (probe != isam::kMissing && probe != isam::kNotFound) {
        core::CheckStatus(probe, core::kOpOpen, core::kArchiveCompanyYear, kProbePosition);
        return NewYearResult::ProbeFailed;
    }

    // Nothing is made while anything stands at the names of the year's archives but what a
    // run of this program stopped before its commit left there (a create the library did not
    // finish, an archive without records): another office's files are not taken into the year,
    // and what is there is left as it is.
    QStringList files;
    for (const core::YearArchive& year : core::kYearArchives) {
        if (!core::MadeWithTheYear(year)) continue;
        const QString name = NextYearArchive(next, year.suffix);
        if (!LeftAsCreated(name)) files << FilesInTheWay({name});
    }
    if (!files.isEmpty()) {
        if (inTheWay) *inTheWay = files;
        return NewYearResult::FilesInTheWay;
    }

    core::WaitCursor wait;
    QStringList made;
    if (MakeYear(next, made)) return NewYearResult::Created;
    // Nothing of the year is left but the archives without records that this run found.
    for (const QString& archive : made) store::KillByName(archive);
    return NewYearResult::Failed;
}

bool NewYearUnderWay(const QString& code, const QString& year) {
    const QString before = QString::number(year.toInt() - 1).rightJustified(4, QLatin1Char('0'));
    return isam::RecordLockHeld(
        core::YearArchiveName(before, code, QStringLiteral("pr")).toStdString(),
        kNewYearLock.toStdString());
}

}  // namespace companies
