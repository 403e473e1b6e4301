// Key drawing, the store-and-retry procedures, the counter lock and the two warnings.
#include <gtest/gtest.h>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/counters.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

class Counters : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }

    template <class R>
    bool Exists(std::int32_t handle, const QString& id, R& record) {
        return core::ReadRecord(handle, 0, core::kReadFind, id, record) == 0;
    }

    DataDirFixture data;
    MessageRecorder messages;
};

TEST_F(Counters, FirstFreeKeyAboveTheCounter) {
    core::OpenDocumentLinesFile();
    SetCounter("dati", 10);
    core::DocumentLineRecord taken;
    taken.accountText = "già presente";
    ASSERT_EQ(core::WriteRecord(core::gDocumentLinesFile, " 11", taken, core::kWriteAdd), 0);
    ASSERT_EQ(core::WriteRecord(core::gDocumentLinesFile, " 12", taken, core::kWriteAdd), 0);
    core::gDocumentLineWriteBuffer =
        core::DocumentLineRecord{"00000007", "Merci", "100,00", "22", "22,00"};
    core::StoreDocumentLineRetry();
    EXPECT_EQ(core::gIsamStatus, 0);
    EXPECT_EQ(CounterValue("dati"), 13);
    core::DocumentLineRecord read;
    ASSERT_TRUE(Exists(core::gDocumentLinesFile, " 13", read));
    EXPECT_EQ(read.accountText, "Merci");
    ASSERT_TRUE(Exists(core::gDocumentLinesFile, " 11", read));
    EXPECT_EQ(read.accountText, "già presente");
    core::CloseDocumentLinesFile();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Counters, EachStoreUsesItsCounterAndKeyForm) {
    SetCounter("iv", 41);
    core::OpenPurchaseVatFile();
    core::gPurchaseVatRowWriteBuffer.protocol = "00007";
    core::StorePurchaseVatRowRetry();
    core::PurchaseVatRowRecord row;
    EXPECT_TRUE(Exists(core::gPurchaseVatFile, " 42", row));
    EXPECT_EQ(row.protocol, "00007");
    core::ClosePurchaseVatFile();
    core::OpenSalesVatFile();
    core::StoreSalesVatRowRetry();
    core::SalesVatRowRecord sale;
    EXPECT_TRUE(Exists(core::gSalesVatFile, " 43", sale));
    core::CloseSalesVatFile();
    core::OpenReceiptsVatFile();
    core::StoreReceiptsVatRowRetry();
    core::ReceiptsVatRowRecord receipt;
    EXPECT_TRUE(Exists(core::gReceiptsVatFile, " 44", receipt));
    core::CloseReceiptsVatFile();
    EXPECT_EQ(CounterValue("iv"), 44);

    core::OpenCustomerDeadlineFile();
    core::StoreCustomerDeadlineRetry();
    core::CustomerDeadlineRecord customer;
    EXPECT_TRUE(Exists(core::gCustomerDeadlineFile, "00000001", customer));
    core::CloseCustomerDeadlineFile();
    SetCounter("scafornrd", 99);
    core::OpenSupplierDeadlineFile();
    core::StoreSupplierDeadlineRetry();
    core::SupplierDeadlineRecord supplier;
    EXPECT_TRUE(Exists(core::gSupplierDeadlineFile, "00000100", supplier));
    core::CloseSupplierDeadlineFile();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Counters, AFailedAddIsReportedNotLost) {
    SetCounter("dati", 5);
    core::gDocumentLinesFile = 987654;  // not open
    core::StoreDocumentLineRetry();
    EXPECT_EQ(core::gIsamStatus, isam::kBadHandle);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString("Errore:  %1\rOperazione: registrazione dati\rArchivio: tt\rPosizione:  229")
                  .arg(isam::kBadHandle));
    EXPECT_EQ(CounterValue("dati"), 6);  // a key skipped by a failed add is not reused
}

TEST_F(Counters, TheRetryMovesOnWhenTheCounterCannotBeWritten) {
    // Counters that cannot be read or written still give a new key at every attempt, so the
    // store ends at a free key instead of trying the same one for ever.
    core::OpenDocumentLinesFile();
    core::DocumentLineRecord taken;
    ASSERT_EQ(core::WriteRecord(core::gDocumentLinesFile, " 1", taken, core::kWriteAdd), 0);
    ASSERT_EQ(core::WriteRecord(core::gDocumentLinesFile, " 2", taken, core::kWriteAdd), 0);
    const std::int32_t counters = core::gCounterFile;
    core::gCounterFile = 987654;  // not open
    core::gCounterReadBuffer.counterValue = 0;
    core::gDocumentLineWriteBuffer.accountText = "Nuova";
    core::StoreDocumentLineRetry();
    core::gCounterFile = counters;
    EXPECT_EQ(core::gIsamStatus, 0);
    core::DocumentLineRecord read;
    ASSERT_TRUE(Exists(core::gDocumentLinesFile, " 3", read));
    EXPECT_EQ(read.accountText, "Nuova");
    core::CloseDocumentLinesFile();
}

TEST_F(Counters, DrawCounterAndKeyForms) {
    SetCounter("conto", 50);
    EXPECT_EQ(core::DrawCounter("conto", 1, 2), 51);
    EXPECT_EQ(CounterValue("conto"), 51);
    EXPECT_EQ(core::ZeroPaddedKey(51, 5), "00051");
    EXPECT_EQ(core::ZeroPaddedKey(17, 8), "00000017");
    EXPECT_EQ(core::BlankDigitsKey(17), " 17");
}

TEST_F(Counters, LockIsTakenAndReleased) {
    core::LockCounter("iv");
    EXPECT_EQ(core::gIsamStatus, 0);
    core::UnlockCounter("iv");
    EXPECT_EQ(core::gIsamStatus, 0);
    // A counters archive that is not open ends the wait instead of hanging.
    const std::int32_t counters = core::gCounterFile;
    core::gCounterFile = 987654;
    core::LockCounter("iv");
    EXPECT_EQ(core::gIsamStatus, isam::kBadHandle);
    core::gCounterFile = counters;
}

TEST_F(Counters, PurchaseRegisterWarning) {
    const struct {
        const char* printed;
        const char* date;
        bool warns;
    } cases[] = {{"03", "15/03/2024", true}, {"03", "15/02/2024", true},
                 {"02", "15/03/2024", false}, {"", "15/03/2024", false},
                 {"12", "31/12/2024", true}};
    for (const auto& c : cases) {
        SetCounter("regia1", 0, c.printed);
        messages.shown.clear();
        core::WarnPurchaseRegisterPrinted(c.date);
        ASSERT_EQ(messages.shown.size(), c.warns ? 1u : 0u) << c.printed << " " << c.date;
        if (!c.warns) continue;
        EXPECT_EQ(messages.shown[0].text,
                  "Il registro iva acquisti è stato stampato al mese di " +
                      QString(c.printed == QString("03") ? "Marzo" : "Dicembre"));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.shown[0].title, "ATTENZIONE");
    }
}

TEST_F(Counters, JournalWarning) {
    const struct {
        const char* printedTo;
        const char* date;
        bool warns;
    } cases[] = {{"", "31/12/2024", false}, {"20240331", "15/03/2024", true},
                 {"20240331", "31/03/2024", true}, {"20240331", "01/04/2024", false}};
    for (const auto& c : cases) {
        SetCounter("giornale", 0, c.printedTo);
        messages.shown.clear();
        core::WarnJournalPrinted(c.date);
        ASSERT_EQ(messages.shown.size(), c.warns ? 1u : 0u) << c.printedTo << " " << c.date;
        if (c.warns) {
            EXPECT_EQ(messages.shown[0].text,
                      "Il giornale di contabilità è stato stampato al 31/03/2024");
        }
    }
}

}  // namespace
