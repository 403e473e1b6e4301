#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/record_copies.h"
#include "core/runtime.h"
#include "core/store/account_sum.h"
#include "core/windows/support_mail.h"
#include "platform/os_services.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

TEST(RecordCopiesTest, ChartEntryCopyLeavesTheReservedAmounts) {
    core::gChartEntryReadBuffer = {};
    core::gChartEntryReadBuffer.description = "Cancelleria";
    core::gChartEntryReadBuffer.birthProvince = "MI";
    core::gChartEntryReadBuffer.mobile = "333";
    core::gChartEntryReadBuffer.reservedAmount1 = 5;
    core::gChartEntryReadBuffer.reservedAmount6 = 7;
    core::gChartEntryWriteBuffer = {};
    core::gChartEntryWriteBuffer.reservedAmount3 = 1;
    core::CopyChartEntryReadBuffer();
    EXPECT_EQ(core::gChartEntryWriteBuffer.description, "Cancelleria");
    EXPECT_EQ(core::gChartEntryWriteBuffer.birthProvince, "MI");
    EXPECT_EQ(core::gChartEntryWriteBuffer.mobile, "333");
    EXPECT_EQ(core::gChartEntryWriteBuffer.reservedAmount1, 0);
    EXPECT_EQ(core::gChartEntryWriteBuffer.reservedAmount3, 1);
    EXPECT_EQ(core::gChartEntryWriteBuffer.reservedAmount6, 0);
}

TEST(RecordCopiesTest, DeadlineCopiesTakeTheFirstNineFields) {
    core::gCustomerDeadlineReadBuffer = {
        "12", "20240105", "00042", 150.5, "20240205", "", "0004220240205",
        "rb", "00000007", "x",     "y",   1,          2};
    core::gCustomerDeadlineWriteBuffer = {};
    core::CopyCustomerDeadlineReadBuffer();
    EXPECT_EQ(core::gCustomerDeadlineWriteBuffer.documentNumber, "12");
    EXPECT_EQ(core::gCustomerDeadlineWriteBuffer.amount, 150.5);
    EXPECT_EQ(core::gCustomerDeadlineWriteBuffer.paymentMovementId, "00000007");
    EXPECT_EQ(core::gCustomerDeadlineWriteBuffer.reserved10, "");
    EXPECT_EQ(core::gCustomerDeadlineWriteBuffer.reserved13, 0);

    core::gSupplierDeadlineReadBuffer = {"7",        "20240301", "00051",         99.99,
                                         "20240401", "20240402", "0005120240401", "rd",
                                         "00000009", "z"};
    core::gSupplierDeadlineWriteBuffer = {};
    core::CopySupplierDeadlineReadBuffer();
    EXPECT_EQ(core::gSupplierDeadlineWriteBuffer.paymentDate, "20240402");
    EXPECT_EQ(core::gSupplierDeadlineWriteBuffer.kind, "rd");
    EXPECT_EQ(core::gSupplierDeadlineWriteBuffer.reserved10, "");
}

TEST(RecordCopiesTest, BankAndAssetCopiesTakeEveryField) {
    core::gBankAccountReadBuffer = {};
    core::gBankAccountReadBuffer.description = "Banca";
    core::gBankAccountReadBuffer.movementsTotal = 10.25;
    core::gBankAccountReadBuffer.spareText2 = "s";
    core::gBankAccountWriteBuffer = {};
    core::CopyBankAccountReadBuffer();
    EXPECT_EQ(core::gBankAccountWriteBuffer.description, "Banca");
    EXPECT_EQ(core::gBankAccountWriteBuffer.movementsTotal, 10.25);
    EXPECT_EQ(core::gBankAccountWriteBuffer.spareText2, "s");

    core::gFixedAssetReadBuffer = {};
    core::gFixedAssetReadBuffer.assetDescription = "Furgone";
    core::gFixedAssetReadBuffer.planTotalQuota[0] = 100;
    core::gFixedAssetReadBuffer.planTotalQuota[60] = 3.5;
    core::gFixedAssetReadBuffer.reservedAmount33 = 2;
    core::gFixedAssetWriteBuffer = {};
    core::CopyAssetReadBuffer();
    EXPECT_EQ(core::gFixedAssetWriteBuffer.assetDescription, "Furgone");
    EXPECT_EQ(core::gFixedAssetWriteBuffer.planTotalQuota[0], 100);
    EXPECT_EQ(core::gFixedAssetWriteBuffer.planTotalQuota[60], 3.5);
    EXPECT_EQ(core::gFixedAssetWriteBuffer.reservedAmount33, 2);
}

class SupportMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::runtime::SetProgramDir(dir.path());
        platform::SetDesktopOpener([this](const QUrl& url) {
            opened << url;
            return false;  // no mail client: nothing is shown
        });
    }
    void TearDown() override {
        platform::SetDesktopOpener({});
        core::runtime::SetProgramDir({});
    }
    QTemporaryDir dir;
    QList<QUrl> opened;
};

TEST_F(SupportMailTest, LinksUseTheShippedAddressesOrTheSettings) {
    core::OpenSuggestionMail();
    core::OpenAssistanceMail();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].path(), "suggerimenti@example.com");
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded),
              "Invio suggerimento per Vemla");
    EXPECT_FALSE(QUrlQuery(opened[0]).hasQueryItem("body"));
    EXPECT_EQ(opened[1].path(), "assistenza@example.com");
    EXPECT_EQ(QUrlQuery(opened[1]).queryItemValue("subject", QUrl::FullyDecoded),
              "Richiesta assistenza per Vemla");
    EXPECT_TRUE(QUrlQuery(opened[1]).hasQueryItem("body"));

    QFile settings(dir.path() + "/vemla.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[posta]\nassistenza=aiuto@example.org\n");
    settings.close();
    core::OpenAssistanceMail();
    EXPECT_EQ(opened.last().path(), "aiuto@example.org");
}

// The three registers open while it lives; one line per call, under ids " 1", " 2"...
class RegisterLines {
public:
    RegisterLines() {
        core::OpenPurchaseVatFile();
        core::OpenSalesVatFile();
        core::OpenReceiptsVatFile();
    }
    ~RegisterLines() {
        core::ClosePurchaseVatFile();
        core::CloseSalesVatFile();
        core::CloseReceiptsVatFile();
    }

    void Purchase(const QString& account, double taxable, double outside, double vat) {
        core::PurchaseVatRowRecord line;
        line.accountId = account;
        line.taxableAmount = taxable;
        line.nonVatAmount = outside;
        line.vatAmount = vat;
        EXPECT_EQ(core::WriteRecord(core::gPurchaseVatFile, NextId(), line, core::kWriteAdd), 0);
    }
    void Sale(const QString& account, double taxable, double outside, double vat) {
        core::SalesVatRowRecord line;
        line.accountId = account;
        line.taxableAmount = taxable;
        line.nonVatAmount = outside;
        line.vatAmount = vat;
        EXPECT_EQ(core::WriteRecord(core::gSalesVatFile, NextId(), line, core::kWriteAdd), 0);
    }
    void Receipt(const QString& account, double taxable, double outside, double vat) {
        core::ReceiptsVatRowRecord line;
        line.accountId = account;
        line.taxableAmount = taxable;
        line.outsideVatAmount = outside;
        line.vatAmount = vat;
        EXPECT_EQ(core::WriteRecord(core::gReceiptsVatFile, NextId(), line, core::kWriteAdd), 0);
    }

private:
    QString NextId() { return " " + QString::number(++last_); }
    int last_ = 0;
};

TEST(SumAccountTest, SumsTaxableAndOutsideVatOverTheThreeRegisters) {
    DataDirFixture data;
    data.OpenSession("AB");
    MessageRecorder messages;
    {
        RegisterLines lines;
        lines.Purchase("00019", 1000, 0, 220);  // the accounts either side are not summed
        lines.Purchase("00020", 100, 0, 22);
        lines.Sale("00021", 500, 0, 110);
        lines.Receipt("00020", 50, 10, 5);
        lines.Purchase("00020", 40, 0, 8.8);
        lines.Sale("00020", 30, 5, 6.6);
        lines.Receipt("00200", 7, 0, 0);
    }

    struct Case {
        const char* account;
        double total;
    };
    for (const Case& c : {Case{"00020", 235}, Case{"00019", 1000}, Case{"00021", 500},
                          Case{"00030", 0}, Case{"99999", 0}}) {
        EXPECT_DOUBLE_EQ(core::store::SumAccount(c.account), c.total) << c.account;
    }
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
