// The new year: the archives of the next year, the chart and the bank accounts carried over,
// the counters carried or started again, and the refusal of a year that exists.
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "companies/new_year.h"
#include "companies/windows/new_year_window.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "core/store/open_archives.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

class NewYearTest : public YearsTest {
protected:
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

        for (const auto& [key, value] : {std::pair{"conto", 55}, {"iv", 12}, {"dati", 30},
                                         {"ba", 4}, {"prot1", 9}, {"regiv1", 3}})
            SetCounter(key, value);
    }
};

TEST_F(NewYearTest, NextYearGetsItsArchivesTheChartTheBanksAndTheCarriedCounters) {
    APANNO window;
    EXPECT_EQ(window.Label1->text(), "Nuovo anno contabile 2025");
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());

    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "cc", "cx", "ra", "si", "sd",
                               "sf", "pr"})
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

}  // namespace
