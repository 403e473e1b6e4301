/*
 * Tests two procedures through what they leave or read outside themselves. The mail links are
 * caught by a replacement desktop opener that records each URL, with a temporary program directory
 * supplying the settings. The account sum is taken from lines first written to the three VAT
 * registers of a test session. Both the opener and the program directory are global, so they are
 * put back after each mail test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/store/account_sum.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/support_mail.h"
#include "platform/os_services.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

class SupportMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory starts empty, so the first links are built with no settings file present.
        ASSERT_TRUE(dir.isValid());
        core::runtime::SetProgramDir(dir.path());
        platform::SetDesktopOpener([this](const QUrl& url) {
            opened << url;
            return false;  // no mail client: nothing is shown
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture and must be removed before the fixture is
        // destroyed.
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
    // The subject contains spaces, which a URL carries in encoded form, so it is compared after
    // full decoding.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded),
              "Invio suggerimento per Vemla");
    EXPECT_FALSE(QUrlQuery(opened[0]).hasQueryItem("body"));
    EXPECT_EQ(opened[1].path(), "assistenza@example.com");
    EXPECT_EQ(QUrlQuery(opened[1]).queryItemValue("subject", QUrl::FullyDecoded),
              "Richiesta assistenza per Vemla");
    EXPECT_TRUE(QUrlQuery(opened[1]).hasQueryItem("body"));

    // The file is written after links have already been opened, so the next call must read the
    // setting afresh and not reuse the earlier address.
    QFile settings(dir.path() + "/vemla.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[posta]\nassistenza=aiuto@example.org\n");
    // Closing flushes the text to disk before the next call reads it.
    settings.close();
    core::OpenAssistanceMail();
    EXPECT_EQ(opened.last().path(), "aiuto@example.org");
}

// The three registers open while it lives; one line per call, under ids " 1", " 2"...
class RegisterLines {
public:
    void Purchase(const QString& account, double taxable, double outside, double vat) {
        core::PurchaseVatRowRecord line;
        line.accountId = account;
        line.taxableAmount = taxable;
        line.nonVatAmount = outside;
        line.vatAmount = vat;
        EXPECT_EQ(core::store::Add(NextId(), line), 0);
    }
    void Sale(const QString& account, double taxable, double outside, double vat) {
        core::SalesVatRowRecord line;
        line.accountId = account;
        line.taxableAmount = taxable;
        line.nonVatAmount = outside;
        line.vatAmount = vat;
        EXPECT_EQ(core::store::Add(NextId(), line), 0);
    }
    void Receipt(const QString& account, double taxable, double outside, double vat) {
        core::ReceiptsVatRowRecord line;
        line.accountId = account;
        line.taxableAmount = taxable;
        line.outsideVatAmount = outside;
        line.vatAmount = vat;
        EXPECT_EQ(core::store::Add(NextId(), line), 0);
    }

private:
    // One counter serves all three registers, so an id is not repeated even across them. The
    // leading space is part of the key.
    QString NextId() { return " " + QString::number(++last_); }
    const core::store::OpenArchives open_{core::store::Archive::PurchaseVat,
                                          core::store::Archive::SalesVat,
                                          core::store::Archive::ReceiptsVat};
    int last_ = 0;
};

TEST(SumAccountTest, SumsTaxableAndOutsideVatOverTheThreeRegisters) {
    DataDirFixture data;
    data.OpenSession("AB");
    MessageRecorder messages;
    {
        // The inner block destroys this object, and with it the test's hold on the archives,
        // before any sum is asked for.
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
    // For 00020 the purchases give 100 + 40, the sale 30 + 5 and the receipt 50 + 10, which makes
    // 235; the VAT amounts are left out. Accounts without lines sum to zero and raise no message.
    for (const Case& c : {Case{"00020", 235}, Case{"00019", 1000}, Case{"00021", 500},
                          Case{"00030", 0}, Case{"99999", 0}}) {
        EXPECT_EQ(core::store::SumAccount(c.account, {1, 2, 3}),
                  platform::Currency::FromDouble(c.total))
            << c.account;
    }
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
