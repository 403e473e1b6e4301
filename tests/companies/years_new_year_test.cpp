// The new year: the archives of the next year, the chart and the bank accounts carried over,
// the counters carried or started again, and the refusal of a year that exists. Whole or not
// at all: a write that fails leaves nothing, and a run stopped at any disk call (in a forked
// child, as another workstation) leaves a year that is not listed, which the next run makes
// whole.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <map>

#include "companies/new_year.h"
#include "companies/other_companies.h"
#include "companies/windows/new_year_window.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "core/store/open_archives.h"
#include "core/store/raw_records.h"
#include "core/store/record_locks.h"
#include "stopped_child.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

// The archives of a new year.
constexpr const char* kNewYearSuffixes[] = {"ct", "pc", "iv", "ia", "ic", "tt", "cc",
                                            "cx", "ra", "si", "sd", "sf", "pr"};

class NewYearTest : public YearsTest {
protected:
    // Every record of each archive of 2025 there is, by suffix.
    static std::map<QString, std::map<QString, isam::Record>> Year2025() {
        std::map<QString, std::map<QString, isam::Record>> year;
        for (const char* suffix : kNewYearSuffixes) {
            const OwnHandle archive(Archive("2025", "AB", suffix));
            if (!archive.opened()) continue;
            EXPECT_EQ(core::store::ReadRawRecords(archive, year[suffix]), 0) << suffix;
        }
        return year;
    }
    // Whether no archive of 2025 is there (nor any file of one).
    static bool NoYear2025() {
        for (const char* suffix : kNewYearSuffixes)
            for (const QString& file : FilesOf({Archive("2025", "AB", suffix)}))
                if (QFile::exists(file)) return false;
        return true;
    }
    static void RemoveYear2025() {
        for (const char* suffix : kNewYearSuffixes)
            core::store::KillByName(Archive("2025", "AB", suffix));
    }

    void SetUp() override {
        // A started year 2024: a master, an account, a customer, a supplier; a bank account
        // beside the cash account; counters moved on.
        core::ChartEntryRecord master = ChartEntry("Costi generali", "m");
        master.fullCode = "0005100000";
        master.reservedAmount3 = 0;
        ASSERT_EQ(core::store::Add("00051", master), 0);
        core::ChartEntryRecord account = ChartEntry("Cancelleria", "cc");
        account.masterNumber = "00051";
        account.nature = "c";
        ASSERT_EQ(core::store::Add("00052", account), 0);
        core::ChartEntryRecord customer = ChartEntry("Verdi Spa", "c");
        customer.town = "Milano";
        customer.vatNumber = "IT0987654321";
        ASSERT_EQ(core::store::Add("00053", customer), 0);
        ASSERT_EQ(core::store::Add("00054", ChartEntry("Neri Snc", "f")), 0);

        core::store::OpenArchives bankAccountsOpen({core::store::Archive::BankAccounts});
        core::BankAccountRecord bank;
        bank.description = "Banca Popolare";
        bank.accountNumber = "IT60X0542811101000000123456";
        bank.movementsTotal = 1500.25;
        bank.openingBalance = 300;
        bank.spareAmount1 = 13;
        bank.spareText2 = "nota";
        ASSERT_EQ(core::store::Add("00055", bank), 0);
        core::BankAccountRecord cash;
        ASSERT_EQ(ReadById(core::kCashAccountId, cash), 0);
        cash.movementsTotal = 80.5;
        ASSERT_EQ(core::store::Rewrite(core::kCashAccountId, cash), 0);
        bankAccountsOpen.Close();

        for (const auto& [key, value] : {std::pair{"conto", 55},
                                         {"iv", 12},
                                         {"dati", 30},
                                         {"ba", 4},
                                         {"prot1", 9},
                                         {"regiv1", 3}})
            SetCounter(key, value);
    }
};

TEST_F(NewYearTest, NextYearGetsItsArchivesTheChartTheBanksAndTheCarriedCounters) {
    APANNO window;
    EXPECT_EQ(window.Label1->text(), "Nuovo anno contabile 2025");
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());

    for (const char* suffix :
         {"ct", "pc", "iv", "ia", "ic", "tt", "cc", "cx", "ra", "si", "sd", "sf", "pr"})
        EXPECT_TRUE(Exists(Archive("2025", "AB", suffix))) << suffix;
    EXPECT_FALSE(Exists(Archive("2025", "AB", "bp")));

    EXPECT_EQ(Counter("2025", "AB", "conto"), 55);
    EXPECT_EQ(Counter("2025", "AB", "ba"), 4);
    for (const char* key : {"iv", "dati", "prot1", "regiv1", "mra", "scafornrd", "of", "regia9"})
        EXPECT_EQ(Counter("2025", "AB", key), 0) << key;

    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Archive("2025", "AB", "pc")), 4);
    core::ChartEntryRecord customer;
    ASSERT_EQ(ReadFrom(Archive("2025", "AB", "pc"), "00053", customer), 0);
    EXPECT_EQ(customer.description, "Verdi Spa");
    EXPECT_EQ(customer.town, "Milano");
    EXPECT_EQ(customer.vatNumber, "IT0987654321");

    core::BankAccountRecord bank;
    ASSERT_EQ(ReadFrom(Archive("2025", "AB", "cc"), "00055", bank), 0);
    EXPECT_EQ(bank.description, "Banca Popolare");
    EXPECT_EQ(bank.accountNumber, "IT60X0542811101000000123456");
    EXPECT_EQ(bank.movementsTotal, 0);
    EXPECT_EQ(bank.openingBalance, 0);
    EXPECT_EQ(bank.spareAmount1, 13);
    EXPECT_EQ(bank.spareText2, "nota");
    core::BankAccountRecord cash;
    ASSERT_EQ(ReadFrom(Archive("2025", "AB", "cc"), core::kCashAccountId, cash), 0);
    EXPECT_EQ(cash.movementsTotal, 0);

    core::CompanyYearRecord companyYear;
    EXPECT_EQ(ReadFrom(Archive("2025", "AB", "ct"), "1", companyYear), 0);
    core::VatBalancesRecord balances;
    EXPECT_EQ(ReadFrom(Archive("2025", "AB", "si"), "1", balances), 0);
    EXPECT_EQ(CountRecords<core::DocumentLineRecord>(Archive("2025", "AB", "tt")), 0);

    // The year in use goes on as before.
    EXPECT_EQ(core::gYear, "2024");
    EXPECT_EQ(CounterValue("iv"), 12);
}

TEST_F(NewYearTest, ASecondRunIsRefusedAndWritesNothing) {
    ASSERT_EQ(OpenNextYear(), NewYearResult::Created);
    core::CounterRecord changed;
    changed.counterValue = 99;
    ASSERT_EQ(WriteTo(Archive("2025", "AB", "pr"), "iv", changed), 0);

    APANNO window;
    window.command1->click();
    ASSERT_EQ(messages.texts(), std::vector<QString>{"Archivi già aperti"});
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(OwnBeeps(), 1);
    EXPECT_EQ(Counter("2025", "AB", "iv"), 99);
    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Archive("2025", "AB", "pc")), 4);
}

TEST_F(NewYearTest, ArchivesOfTheNextYearLeftOnDiskAreNotWrittenOverNorTakenIntoTheYear) {
    // 2025's counters, VAT balances and chart are there without its company-year record.
    ASSERT_EQ(core::store::CreateByName<core::CounterRecord>(Archive("2025", "AB", "pr")), 0);
    core::CounterRecord iv;
    iv.counterValue = 7;
    ASSERT_EQ(WriteTo(Archive("2025", "AB", "pr"), "iv", iv), 0);
    ASSERT_EQ(core::store::CreateByName<core::VatBalancesRecord>(Archive("2025", "AB", "si")), 0);
    core::VatBalancesRecord balances;
    balances.previousYearBalance = 123.45;
    ASSERT_EQ(WriteTo(Archive("2025", "AB", "si"), "1", balances), 0);
    ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(Archive("2025", "AB", "pc")), 0);
    ASSERT_EQ(WriteTo(Archive("2025", "AB", "pc"), "00099", ChartEntry("Altro", "m")), 0);

    QStringList inTheWay;
    ASSERT_EQ(OpenNextYear(&inTheWay), NewYearResult::FilesInTheWay);
    EXPECT_EQ(inTheWay, (QStringList{"2025ABpc.ISD", "2025ABpc.ISM", "2025ABpc.ISF", "2025ABsi.ISD",
                                     "2025ABsi.ISM", "2025ABsi.ISF", "2025ABpr.ISD", "2025ABpr.ISM",
                                     "2025ABpr.ISF"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Counter("2025", "AB", "iv"), 7);
    EXPECT_EQ(Counter("2025", "AB", "conto"), -1);  // not written into the counters found
    core::VatBalancesRecord kept;
    ASSERT_EQ(ReadFrom(Archive("2025", "AB", "si"), "1", kept), 0);
    EXPECT_EQ(kept.previousYearBalance, 123.45);
    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Archive("2025", "AB", "pc")), 1);
    // Nothing of the year is made beside them.
    for (const char* suffix : {"ct", "iv", "cc", "sd"})
        EXPECT_FALSE(QFile::exists(Archive("2025", "AB", suffix) + ".ISF")) << suffix;

    APANNO window;
    window.command1->click();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              "Archivi del nuovo anno già presenti nella cartella dei dati, lasciati come sono "
              "(\"2025ABpc.ISD\", \"2025ABpc.ISM\", \"2025ABpc.ISF\", \"2025ABsi.ISD\", "
              "\"2025ABsi.ISM\", \"2025ABsi.ISF\" e altri 3 file): il nuovo anno non è stato "
              "aperto.");
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(NewYearTest, ACompanyWithoutAssetCounterStartsItAtZero) {
    ASSERT_EQ(core::store::Remove<core::CounterRecord>("ba"), 0);
    ASSERT_EQ(OpenNextYear(), NewYearResult::Created);
    EXPECT_EQ(Counter("2025", "AB", "ba"), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NewYearTest, AProbeThatFailsOtherwiseIsReportedAndCreatesNothing) {
    // A company-year record of 2025 that is there but cannot be read as an archive (without
    // its database file it would be missing).
    for (const char* extension : {".ISM", ".ISD"}) {
        QFile broken(Archive("2025", "AB", "ct") + extension);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not an archive");
        broken.close();
    }

    EXPECT_EQ(OpenNextYear(), NewYearResult::ProbeFailed);
    EXPECT_FALSE(messages.shown.empty());
    EXPECT_FALSE(Exists(Archive("2025", "AB", "pc")));
    EXPECT_FALSE(Exists(Archive("2025", "AB", "pr")));
}

TEST_F(NewYearTest, AWriteThatFailsLeavesNoYearAndTheNextRunMakesItWhole) {
    ASSERT_EQ(OpenNextYear(), NewYearResult::Created);
    const auto whole = Year2025();
    RemoveYear2025();
    // The company-year and balances records, 51 counters, 4 chart entries, 2 bank accounts.
    FailEachWrite(
        59, [] { return OpenNextYear() == NewYearResult::Created; },
        [&] {
            EXPECT_NE(ProbeYear("2025", "AB"), isam::kOk) << "a year not whole is not listed";
            EXPECT_TRUE(NoYear2025()) << "nothing of the run is left";
            EXPECT_FALSE(messages.shown.empty()) << "the failure is told";
            messages.shown.clear();
        });
    EXPECT_EQ(Year2025(), whole);
    EXPECT_EQ(CompanyYears("AB", 2024, 2025), (QStringList{"2024", "2025"}));
}

TEST_F(NewYearTest, AnotherWorkstationMakingTheYearIsWaitedForABoundedTimeThenTold) {
    using namespace std::chrono_literals;
    core::SetLockWaitLimit(50ms);
    // The record lock a new year of the company holds on the counters of the year in use.
    const OwnHandle otherWorkstation(Archive("2024", "AB", "pr"));
    ASSERT_EQ(core::store::TryLock(otherWorkstation, "annonuovo"), 0);
    {
        APANNO window;
        window.command1->click();
    }
    EXPECT_TRUE(NoYear2025()) << "nothing made meanwhile";
    EXPECT_EQ(messages.texts(), std::vector<QString>{core::ArchiveInUseText("2024ABpr")});
    core::SetLockWaitLimit(10000ms);
}

// The new year stopped at each of its disk calls (or cut by the power at each of its syncs),
// then asked again: a year is listed only whole, and the next run makes it whole, no message
// taking the program's own files for an older copy.
class NewYearStopsTest : public NewYearTest {
protected:
    void EveryStop(isam::test::AtCall what) {
        ASSERT_EQ(OpenNextYear(), NewYearResult::Created);
        const auto whole = Year2025();
        RemoveYear2025();
        const char* stop = years_test::StopName(what);
        int calls = 0, notListed = 0, leftBehind = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << stop << ", " << n);
            bool hit = false;
            const std::int32_t result =
                years_test::RunStopped(years_test::Calls::Library, n, what, &hit,
                                       [] { return static_cast<std::int32_t>(OpenNextYear()); });
            const bool listed = ProbeYear("2025", "AB") == isam::kOk;
            EXPECT_EQ(CompanyYears("AB", 2025, 2025).isEmpty(), !listed);
            if (listed) {
                EXPECT_EQ(Year2025(), whole) << "a listed year is whole";
            } else {
                ++notListed;
                EXPECT_NE(result, static_cast<std::int32_t>(NewYearResult::Created));
                if (result == ChildProcess::kGone && !NoYear2025()) ++leftBehind;
                if (result != ChildProcess::kGone) {
                    EXPECT_TRUE(NoYear2025()) << "a failure answered leaves nothing of its run";
                }
            }
            // The user asks again.
            const NewYearResult again = OpenNextYear();
            EXPECT_TRUE(again == NewYearResult::Created ||
                        (listed && again == NewYearResult::AlreadyOpen));
            EXPECT_EQ(Year2025(), whole) << "the next run ends with the whole year";
            years_test::ExpectNoOlderState(messages);
            EXPECT_TRUE(messages.shown.empty());
            messages.shown.clear();
            RemoveYear2025();
            if (!hit) {
                EXPECT_EQ(result, static_cast<std::int32_t>(NewYearResult::Created));
                calls = n - 1;
                break;
            }
        }
        EXPECT_GT(calls, 13) << stop << ": more calls than archives";
        EXPECT_GT(notListed, 0) << stop;
        if (what != isam::test::AtCall::FailAfterDoing) {
            EXPECT_GT(leftBehind, 0) << "stops that left archives of the year for the next run";
        }
    }
};

// Each way of stopping is a test of its own, so that they run side by side (tests/companies/
// CMakeLists.txt).
TEST_F(NewYearStopsTest, ANewYearKilledAfterAnyDiskCallIsListedOnlyWholeAndMadeWholeNext) {
    EveryStop(isam::test::AtCall::KillAfterDoing);
}

TEST_F(NewYearStopsTest, ANewYearKilledBeforeAnyDiskCallIsListedOnlyWholeAndMadeWholeNext) {
    EveryStop(isam::test::AtCall::KillBeforeDoing);
}

TEST_F(NewYearStopsTest, ANewYearWhoseDiskCallFailsIsListedOnlyWholeAndMadeWholeNext) {
    EveryStop(isam::test::AtCall::FailAfterDoing);
}

TEST_F(NewYearStopsTest, ANewYearCutByThePowerAtAnySyncIsListedOnlyWholeAndMadeWholeNext) {
    EveryStop(isam::test::AtCall::CutPower);
}

}  // namespace
