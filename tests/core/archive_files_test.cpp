// The opens and closes of the archives used per operation, the archives created on first use,
// and the session close.
#include "core/store/archive_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "core/company_year_archives.h"
#include "core/parameters.h"
#include "core/records/bank_records.h"
#include "core/records/company_record.h"
#include "core/records/deadline_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/raw_records.h"
#include "core/store/session_archives.h"
#include "core/store/session_end.h"
#include "core/store/whole_archives.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/session_records.h"
#include "support/fixtures/write_faults.h"

namespace {

namespace store = core::store;
using store::Archive;

// Opens archives through the store in a session of company AB after their files were removed,
// emptied or filled, and checks what each open created, kept or reported. A test usually kills
// archives by name, sets a counter to a telling value, constructs an OpenArchives and then
// compares ids, counters and recorded messages. The counter has to be set before the open, because
// the open is what may reset it. Files are filled and read back through handles of the test's own,
// apart from the session's.
core::BankAccountRecord Account(const QString& description) {
    core::BankAccountRecord account;
    account.description = description;
    return account;
}

// googletest builds a new fixture for each test, so an archive killed or a counter changed in one
// does not reach the next.
class ArchiveFiles : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }

    // The ids of an archive in id order.
    QStringList Ids(const QString& name) {
        const OwnHandle handle(name);
        // An archive that does not open gives a marker instead of an empty list, so a missing file
        // cannot pass for one that exists without records.
        if (!handle.opened()) return {"<missing>"};
        // The map sorts by id whatever order the records are read in, which lets the tests compare
        // whole lists.
        std::map<QString, isam::Record> records;
        store::ReadRawRecords(handle, records);
        QStringList ids;
        for (const auto& [id, record] : records) ids << id;
        return ids;
    }

    DataDirFixture data;
    MessageRecorder messages;
};

TEST_F(ArchiveFiles, BankArchivesBothMissing) {
    ASSERT_EQ(store::KillByName(core::YearArchiveName("cc")), 0);
    ASSERT_EQ(store::KillByName(core::YearArchiveName("cx")), 0);
    // Any value but 0 would do: the 0 expected at the end then proves that the open reset the
    // counter.
    SetCounter("mcc", 12);
    core::BankAccountRecord cash;
    {
        const store::OpenArchives open({Archive::BankAccounts});
        EXPECT_TRUE(open.opened());
        const auto read = store::FindId<core::BankAccountRecord>("99999");
        ASSERT_TRUE(read);
        // Copied out of the scope, so that the checks below run after the open has ended.
        cash = *read;
    }
    EXPECT_EQ(cash.description, "Cassa contante");
    // Comparing the encoded records covers the fields besides the description: one written with
    // something other than its default would show here.
    EXPECT_TRUE(core::records::Encode(cash) == core::records::Encode(Account("Cassa contante")));
    EXPECT_EQ(Ids(core::YearArchiveName("cc")), QStringList{"99999"});
    // An empty list, not the marker, means that "cx" was created too, although only the accounts
    // were asked for.
    EXPECT_EQ(Ids(core::YearArchiveName("cx")), QStringList{});
    EXPECT_EQ(CounterValue("mcc"), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// The cash account's write failing is told, and the "cc" it leaves without its cash account
// gets it at the next open of the bank archives, as does one a creation stopped before the
// write; a bank account there stays.
TEST_F(ArchiveFiles, ABankAccountArchiveWithoutItsCashAccountIsCompleted) {
    const QString accounts = core::YearArchiveName("cc");
    ASSERT_EQ(store::KillByName(accounts), 0);
    FailEachWrite(
        1,  // the cash account
        [&] {
            // An open that succeeds does not show that the cash account was written, so the
            // operation counts as done only when its id is also in the file.
            return store::OpenArchives({Archive::BankAccounts}).opened() &&
                   Ids(accounts) == QStringList{"99999"};
        },
        [&] {
            EXPECT_EQ(Ids(accounts), QStringList{});
            ASSERT_FALSE(messages.shown.empty()) << "the failure is told";
            EXPECT_TRUE(messages.shown.back().text.contains("Posizione:  3201"));
            // Cleared so that the failure's own messages do not count in the check after
            // FailEachWrite.
            messages.shown.clear();
        });
    EXPECT_TRUE(messages.shown.empty());

    ASSERT_EQ(store::KillByName(accounts), 0);
    // CreateByName makes the archive without going through OpenArchives, so it starts with no cash
    // account, as after a creation that stopped halfway.
    ASSERT_EQ(store::CreateByName<core::BankAccountRecord>(accounts), 0);
    {
        const OwnHandle handle(accounts);
        ASSERT_EQ(store::Add("00051", Account("Banca Uno"), handle), 0);
    }
    // Asking for the movements completes the accounts as well: 99999 is added beside 00051.
    EXPECT_TRUE(store::OpenArchives({Archive::BankMovements}).opened());
    EXPECT_EQ(Ids(accounts), (QStringList{"00051", "99999"}));
    EXPECT_TRUE(messages.shown.empty());
}

// Three states are taken in turn, each starting from the files the one before left, so the order
// of the blocks matters.
TEST_F(ArchiveFiles, OnlyTheMissingBankArchiveIsCreated) {
    // "cc" exists with a bank account, "cx" is missing: "mcc" restarts, the accounts stay.
    {
        const OwnHandle accounts(core::YearArchiveName("cc"));
        ASSERT_EQ(accounts.status(), 0);
        ASSERT_EQ(store::Add("00051", Account("Banca Uno"), accounts), 0);
    }
    ASSERT_EQ(store::KillByName(core::YearArchiveName("cx")), 0);
    SetCounter("mcc", 7);
    EXPECT_TRUE(store::OpenArchives({Archive::BankMovements}).opened());
    EXPECT_EQ(Ids(core::YearArchiveName("cc")), (QStringList{"00051", "99999"}));
    EXPECT_EQ(CounterValue("mcc"), 0);

    // "cx" exists, "cc" is missing: the movements and "mcc" stay, "cc" gets the cash account.
    {
        const OwnHandle movements(core::YearArchiveName("cx"));
        ASSERT_EQ(movements.status(), 0);
        core::BankCashMovementRecord movement;
        movement.accountId = "99999";
        ASSERT_EQ(store::Add("00000001", movement, movements), 0);
    }
    // Matches the movement 00000001 just added: a reset to 0 here would leave the counter behind a
    // movement that is still in the file.
    SetCounter("mcc", 1);
    ASSERT_EQ(store::KillByName(core::YearArchiveName("cc")), 0);
    EXPECT_TRUE(store::OpenArchives({Archive::BankAccounts}).opened());
    EXPECT_EQ(Ids(core::YearArchiveName("cc")), QStringList{"99999"});
    EXPECT_EQ(Ids(core::YearArchiveName("cx")), QStringList{"00000001"});
    EXPECT_EQ(CounterValue("mcc"), 1);

    // Both exist: nothing is created or written.
    SetCounter("mcc", 5);
    EXPECT_TRUE(store::OpenArchives({Archive::BankAccounts}).opened());
    EXPECT_EQ(CounterValue("mcc"), 5);
    EXPECT_TRUE(messages.shown.empty());
}

// Each counter goes with its own archive, "ba" with the assets and "mra" with the withholdings,
// and restarts only when that archive is created.
TEST_F(ArchiveFiles, AssetAndWithholdingArchivesOnFirstUse) {
    // Neither exists: both are created and both counters set to 0.
    ASSERT_EQ(store::KillByName(core::CompanyArchiveName("ba")), 0);
    ASSERT_EQ(store::KillByName(core::YearArchiveName("ra")), 0);
    SetCounter("ba", 9);
    SetCounter("mra", 9);
    {
        const store::OpenArchives open({Archive::Assets});
        EXPECT_TRUE(open.opened());
        core::FixedAssetRecord asset;
        asset.assetDescription = "Computer";
        // No handle is passed, so the record goes through the session's archive and has to be
        // added while `open` is alive.
        ASSERT_EQ(store::Add("00001", asset), 0);
    }
    EXPECT_EQ(CounterValue("ba"), 0);
    EXPECT_EQ(CounterValue("mra"), 0);

    // A year whose withholding archive is missing keeps the company's assets and "ba".
    SetCounter("ba", 1);
    SetCounter("mra", 4);
    ASSERT_EQ(store::KillByName(core::YearArchiveName("ra")), 0);
    EXPECT_TRUE(store::OpenArchives({Archive::Withholding}).opened());
    EXPECT_EQ(CounterValue("ba"), 1);
    // Of the two counters only this one goes back, from 4 to 0; "ba" stays at 1 beside its asset
    // 00001.
    EXPECT_EQ(CounterValue("mra"), 0);
    EXPECT_EQ(Ids(core::CompanyArchiveName("ba")), QStringList{"00001"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, ForecastBudgetIsCreatedSilently) {
    {
        const store::OpenArchives open({Archive::ForecastBudget});
        EXPECT_TRUE(open.opened());
        core::ForecastBudgetRecord budget;
        budget.chartEntryId = "00051";
        budget.monthlyAmounts[12] = 1500.5;
        ASSERT_EQ(store::Store("00051", budget), 0);
    }
    // The second open meets the file the first one created and must leave its record in place.
    const store::OpenArchives open({Archive::ForecastBudget});
    const auto read = store::FindId<core::ForecastBudgetRecord>("00051");
    ASSERT_TRUE(read);
    // 1500.5 has an exact binary form, so an exact comparison is sound here.
    EXPECT_EQ(read->monthlyAmounts[12], 1500.5);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, AMissingArchiveIsReportedOnOpenAndItsCloseIsQuiet) {
    // Wholly missing, or only its database file: both are missing, and neither is made anew.
    const char* const removed[] = {"ia", "tt"};
    ASSERT_EQ(store::KillByName(core::YearArchiveName("ia")), 0);
    ASSERT_TRUE(QFile::remove(core::YearArchiveName("tt") + ".ISD"));
    QFile log(data.path() + data.year() + "AB--.isx");
    for (const char* suffix : removed) {
        messages.shown.clear();
        const QString name = core::YearArchiveName(suffix);
        // Compared as a QString, since comparing two char pointers would compare addresses and not
        // text.
        const bool purchases = QString(suffix) == "ia";
        store::OpenArchives open({purchases ? Archive::PurchaseVat : Archive::DocumentLines});
        EXPECT_EQ(open.status(), 13) << suffix;
        EXPECT_EQ(core::LastArchiveStatus(), 13) << suffix;
        ASSERT_EQ(messages.shown.size(), 2u) << suffix;
        EXPECT_EQ(messages.shown[0].text, "ERRORE DOS");
        EXPECT_EQ(
            messages.shown[1].text,
            purchases
                ? "Errore:  13\rOperazione: apertura file\rArchivio: iva acquisti\rPosizione:  23"
                : "Errore:  13\rOperazione: apertura file\rArchivio: tt\rPosizione:  36");
        // The archive that never opened is not closed: nothing more is reported or logged.
        open.Close();
        EXPECT_EQ(messages.shown.size(), 2u) << suffix;
        // For "tt" this holds even with its other files still there: without the database file the
        // archive does not count as existing.
        EXPECT_FALSE(store::ExistsByName(name)) << suffix;  // never created by its opener
        EXPECT_FALSE(QFile::exists(name + ".ISD")) << suffix;
    }
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray entries = log.readAll();
    // One failed open for each of the two archives, and below no close at all.
    EXPECT_EQ(entries.count("Operazione: apertura file"), 2);
    EXPECT_EQ(entries.count("Operazione: chiusura file"), 0);
    EXPECT_TRUE(store::ExistsByName(core::YearArchiveName("iv")));
}

TEST_F(ArchiveFiles, AFailedCloseIsLoggedWithTheArchiveName) {
    store::OpenArchives open({Archive::Withholding});
    // A reference to the session's own handle, so that writing to it changes what open.Close()
    // tries to close. The real value is kept aside because the archive is still open under it.
    std::int32_t& handle = store::Handle(Archive::Withholding);
    const std::int32_t opened = handle;
    handle = 987654;
    open.Close();
    handle = opened;  // the archive's own handle, closed now without a fault
    store::CloseForSession(Archive::Withholding, 3008);
    EXPECT_TRUE(messages.shown.empty());  // a close shows only the boxes of 11-18
    QFile log(data.path() + data.year() + "AB--.isx");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(
        "Operazione: chiusura file Archivio: ritenute acconto Posizione:  3008"));
}

TEST_F(ArchiveFiles, CommonArchivesOpenAndClose) {
    {
        const store::OpenArchives open({Archive::Parameters});
        EXPECT_TRUE(core::ReadParametersRecord(1316));
    }
    {
        const store::OpenArchives open({Archive::PaymentTerms});
        EXPECT_TRUE(store::Find<core::PaymentTermRecord>(1, "Rimessa diretta a vista"));
    }
    // The temporary lives until the end of the statement, so its destructor has run before the
    // next archive is opened.
    EXPECT_TRUE(store::OpenArchives({Archive::NotesParameters}).opened());
    EXPECT_TRUE(store::OpenArchives({Archive::VatBalances}).opened());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, SessionCloseWritesTheCompanyInUse) {
    // Changed while the session is open, so the name expected in "www" is the one in use at the
    // close.
    ChangeCompanyInUse([](core::CompanyRecord& c) { c.companyName = "Alfa Srl"; });
    EXPECT_TRUE(core::store::CloseSessionArchives());
    data.CloseSession();
    QFile www(data.path() + "www");
    // Text mode reads a CR LF as a single line feed, so the comparison does not depend on the line
    // ending.
    ASSERT_TRUE(www.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(www.readAll()), "Alfa Srl\n");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
