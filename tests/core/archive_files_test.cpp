// The open and close procedures, the archives created on first use, and the session close.
#include <gtest/gtest.h>

#include <QFile>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/company_year_archives.h"
#include "core/parameters.h"
#include "core/session.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

BankAccountRecord Account(const QString& description) {
    BankAccountRecord account;
    account.description = description;
    return account;
}

class ArchiveFiles : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }

    std::int32_t Counter(const QString& key) {
        CounterRecord counter;
        EXPECT_EQ(ReadRecord(gCounterFile, 0, kReadFind, key, counter), 0) << key.toStdString();
        return counter.counterValue;
    }
    void SetCounter(const QString& key, std::int32_t value) {
        ASSERT_EQ(WriteRecord(gCounterFile, key, CounterRecord{value, {}}, kWriteStore), 0);
    }
    // The ids of an archive in id order.
    QStringList Ids(const QString& name) {
        QStringList ids;
        std::int32_t handle = 0;
        if (OpenArchive(name, handle) != 0) return {"<missing>"};
        PositionBeforeFirst(handle, 0);
        isam::Record raw;
        QString id;
        while (detail::GetRaw(handle, 0, kReadNext, {}, raw, &id, nullptr) == 0) ids << id;
        CloseArchive(handle);
        return ids;
    }

    DataDirFixture data;
    MessageRecorder messages;
};

TEST_F(ArchiveFiles, BankArchivesBothMissing) {
    ASSERT_EQ(KillArchive(YearArchiveName("cc")), 0);
    ASSERT_EQ(KillArchive(YearArchiveName("cx")), 0);
    SetCounter("mcc", 12);
    OpenBankAccountFile();
    EXPECT_EQ(gIsamStatus, 0);
    BankAccountRecord cash;
    ASSERT_EQ(ReadRecord(gBankAccountFile, 0, kReadFind, "99999", cash), 0);
    CloseBankAccountFile();
    EXPECT_EQ(cash.description, "Cassa contante");
    EXPECT_TRUE(records::Encode(cash) == records::Encode(Account("Cassa contante")));
    EXPECT_EQ(Ids(YearArchiveName("cc")), QStringList{"99999"});
    EXPECT_EQ(Ids(YearArchiveName("cx")), QStringList{});
    EXPECT_EQ(Counter("mcc"), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, OnlyTheMissingBankArchiveIsCreated) {
    // "cc" exists with a bank account, "cx" is missing: "mcc" restarts, the accounts stay.
    std::int32_t handle = 0;
    ASSERT_EQ(OpenArchive(YearArchiveName("cc"), handle), 0);
    ASSERT_EQ(WriteRecord(handle, "00051", Account("Banca Uno"), kWriteAdd), 0);
    CloseArchive(handle);
    ASSERT_EQ(KillArchive(YearArchiveName("cx")), 0);
    SetCounter("mcc", 7);
    OpenBankCashMovementFile();
    EXPECT_EQ(gIsamStatus, 0);
    CloseBankCashMovementFile();
    EXPECT_EQ(Ids(YearArchiveName("cc")), (QStringList{"00051", "99999"}));
    EXPECT_EQ(Counter("mcc"), 0);

    // "cx" exists, "cc" is missing: the movements and "mcc" stay, "cc" gets the cash account.
    ASSERT_EQ(OpenArchive(YearArchiveName("cx"), handle), 0);
    BankCashMovementRecord movement;
    movement.accountId = "99999";
    ASSERT_EQ(WriteRecord(handle, "00000001", movement, kWriteAdd), 0);
    CloseArchive(handle);
    SetCounter("mcc", 1);
    ASSERT_EQ(KillArchive(YearArchiveName("cc")), 0);
    OpenBankAccountFile();
    CloseBankAccountFile();
    EXPECT_EQ(Ids(YearArchiveName("cc")), QStringList{"99999"});
    EXPECT_EQ(Ids(YearArchiveName("cx")), QStringList{"00000001"});
    EXPECT_EQ(Counter("mcc"), 1);

    // Both exist: nothing is created or written.
    SetCounter("mcc", 5);
    OpenBankAccountFile();
    CloseBankAccountFile();
    EXPECT_EQ(Counter("mcc"), 5);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, AssetAndWithholdingArchivesOnFirstUse) {
    // Neither exists: both are created and both counters set to 0.
    ASSERT_EQ(KillArchive(CompanyArchiveName("ba")), 0);
    ASSERT_EQ(KillArchive(YearArchiveName("ra")), 0);
    SetCounter("ba", 9);
    SetCounter("mra", 9);
    OpenAssetFile();
    EXPECT_EQ(gIsamStatus, 0);
    FixedAssetRecord asset;
    asset.assetDescription = "Computer";
    ASSERT_EQ(WriteRecord(gAssetFile, "00001", asset, kWriteAdd), 0);
    CloseAssetFile();
    EXPECT_EQ(Counter("ba"), 0);
    EXPECT_EQ(Counter("mra"), 0);

    // A year whose withholding archive is missing keeps the company's assets and "ba".
    SetCounter("ba", 1);
    SetCounter("mra", 4);
    ASSERT_EQ(KillArchive(YearArchiveName("ra")), 0);
    OpenWithholdingFile();
    EXPECT_EQ(gIsamStatus, 0);
    CloseWithholdingFile();
    EXPECT_EQ(Counter("ba"), 1);
    EXPECT_EQ(Counter("mra"), 0);
    EXPECT_EQ(Ids(CompanyArchiveName("ba")), QStringList{"00001"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, ForecastBudgetIsCreatedSilently) {
    OpenForecastBudgetFile();
    EXPECT_EQ(gIsamStatus, 0);
    ForecastBudgetRecord budget;
    budget.chartEntryId = "00051";
    budget.monthlyAmounts[12] = 1500.5;
    ASSERT_EQ(WriteRecord(gForecastBudgetFile, "00051", budget, kWriteStore), 0);
    CloseForecastBudgetFile();
    OpenForecastBudgetFile();
    ForecastBudgetRecord read;
    ASSERT_EQ(ReadRecord(gForecastBudgetFile, 0, kReadFind, "00051", read), 0);
    EXPECT_EQ(read.monthlyAmounts[12], 1500.5);
    CloseForecastBudgetFile();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, AMissingArchiveIsReportedOnOpen) {
    ASSERT_EQ(KillArchive(YearArchiveName("ia")), 0);
    OpenPurchaseVatFile();
    EXPECT_EQ(gIsamStatus, 13);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "ERRORE DOS");
    EXPECT_EQ(messages.shown[1].text,
              "Errore:  13\rOperazione: apertura file\rArchivio: iva acquisti\rPosizione:  23");
    EXPECT_TRUE(ArchiveExists(YearArchiveName("iv")));
    EXPECT_FALSE(ArchiveExists(YearArchiveName("ia")));  // never created by its opener
}

TEST_F(ArchiveFiles, AFailedCloseIsLoggedWithTheArchiveName) {
    gWithholdingFile = 987654;
    CloseWithholdingFile();
    EXPECT_TRUE(messages.shown.empty());  // a close shows only the boxes of 11-18
    QFile log(data.path() + data.year() + "AB--.isx");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(
        "Operazione: chiusura file Archivio: ritenute acconto Posizione:  3008"));
}

TEST_F(ArchiveFiles, CommonArchivesOpenAndClose) {
    OpenParametersFile();
    EXPECT_TRUE(ReadParametersRecord(1316));
    CloseParametersFile();
    OpenPaymentTermsFile();
    PaymentTermRecord term;
    EXPECT_EQ(ReadRecord(gPaymentTermsFile, 1, kReadFind, "Rimessa diretta a vista", term), 0);
    ClosePaymentTermsFile();
    OpenNotesParametersFile();
    CloseNotesParametersFile();
    OpenVatBalancesFile();
    CloseVatBalancesFile();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveFiles, SessionCloseWritesTheCompanyInUse) {
    gCompanyReadBuffer.companyName = "Alfa Srl";
    EXPECT_TRUE(CloseSessionArchives());
    data.CloseSession();
    QFile www(data.path() + "www");
    ASSERT_TRUE(www.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(www.readAll()), "Alfa Srl\n");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
