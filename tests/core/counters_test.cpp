// Key drawing, the adds under drawn keys, the counter lock and the two warnings.
#include "core/counters.h"

#include <gtest/gtest.h>

#include "core/archive_status.h"
#include "core/records/deadline_records.h"
#include "core/save_scope.h"
#include "core/store/document_lines.h"
#include "core/store/drawn_keys.h"
#include "core/store/open_archives.h"
#include "core/store/vat_registers.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

namespace store = core::store;
using store::Archive;
using store::VatRegister;

// Draws values from named counters and checks four things: the value or key given, the record
// added under it, the counter left behind and the messages shown. An add draws a value, turns it
// into a key in its counter's form and draws again while that key is taken. Tests set a counter
// first, act, then read it back. To reach the failure paths, some pass a handle that is not open
// or put one in place of the session's counters handle, which they must restore before going on.
class Counters : public ::testing::Test {
protected:
    // The session gives the tests their counters archive, so they use OpenArchives just for the
    // archives that hold the rows.
    void SetUp() override { data.OpenSession("AB"); }

    DataDirFixture data;
    MessageRecorder messages;
};

// With the counter at 10, the add draws 11 and 12, finds both taken and settles on 13. The counter
// moves with each attempt, so it ends at 13 too.
TEST_F(Counters, FirstFreeKeyAboveTheCounter) {
    store::OpenArchives open({Archive::DocumentLines});
    SetCounter("dati", 10);
    core::DocumentLineRecord taken;
    // A text of its own, to show at the end that the add passed over the taken record and did not
    // overwrite it.
    taken.accountText = "già presente";
    ASSERT_EQ(store::Add(" 11", taken), 0);
    ASSERT_EQ(store::Add(" 12", taken), 0);
    const store::Added added =
        store::AddDocumentLine({"00000007", "Merci", "100,00", "22", "22,00"});
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(CounterValue("dati"), 13);
    const auto read = store::FindId<core::DocumentLineRecord>(" 13");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->accountText, "Merci");
    const auto kept = store::FindId<core::DocumentLineRecord>(" 11");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->accountText, "già presente");
    EXPECT_TRUE(messages.shown.empty());
}

// The three VAT registers share the counter "iv", so their keys run on from one archive to the
// next: 42, 43, 44. The deadline archives have a counter each.
TEST_F(Counters, EachAddUsesItsCounterAndKeyForm) {
    SetCounter("iv", 41);
    {
        store::OpenArchives open({Archive::PurchaseVat, Archive::SalesVat, Archive::ReceiptsVat});
        core::PurchaseVatRowRecord row;
        row.protocol = "00007";
        EXPECT_EQ(store::AddUnderDrawnKey(store::LineKeys(VatRegister::Purchases), row).id, " 42");
        const auto read = store::FindId<core::PurchaseVatRowRecord>(" 42");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->protocol, "00007");
        EXPECT_EQ(
            store::AddUnderDrawnKey(store::LineKeys(VatRegister::Sales), core::SalesVatRowRecord{})
                .id,
            " 43");
        EXPECT_TRUE(store::FindId<core::SalesVatRowRecord>(" 43"));
        EXPECT_EQ(store::AddUnderDrawnKey(store::LineKeys(VatRegister::Receipts),
                                          core::ReceiptsVatRowRecord{})
                      .id,
                  " 44");
        EXPECT_TRUE(store::FindId<core::ReceiptsVatRowRecord>(" 44"));
    }
    EXPECT_EQ(CounterValue("iv"), 44);

    store::OpenArchives open({Archive::CustomerDeadlines, Archive::SupplierDeadlines});
    // The key form decides the padding: eight digits turn 1 into "00000001", where the VAT rows
    // get a blank and the bare digits.
    const store::DrawnKeySpec customers{
        "scaclird", store::KeyForm::EightDigits, {66, 67, 67}, true};
    EXPECT_EQ(store::AddUnderDrawnKey(customers, core::CustomerDeadlineRecord{}).id, "00000001");
    EXPECT_TRUE(store::FindId<core::CustomerDeadlineRecord>("00000001"));
    // Crossing from 99 to 100 checks that the padding shrinks as the number grows, keeping the key
    // at eight characters.
    SetCounter("scafornrd", 99);
    const store::DrawnKeySpec suppliers{
        "scafornrd", store::KeyForm::EightDigits, {78, 79, 79}, true};
    EXPECT_EQ(store::AddUnderDrawnKey(suppliers, core::SupplierDeadlineRecord{}).id, "00000100");
    EXPECT_TRUE(store::FindId<core::SupplierDeadlineRecord>("00000100"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Counters, AFailedAddIsReportedNotLost) {
    SetCounter("dati", 5);
    // Stands in for the archive's handle in this one call. The counters handle stays good, so the
    // draw succeeds and only the add fails.
    const std::int32_t notOpen = 987654;
    EXPECT_EQ(
        store::AddUnderDrawnKey(store::DocumentLineKeys(), core::DocumentLineRecord{}, notOpen)
            .status,
        isam::kBadHandle);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString("Errore:  %1\rOperazione: registrazione dati\rArchivio: tt\rPosizione:  229")
                  .arg(isam::kBadHandle));
    EXPECT_EQ(CounterValue("dati"), 6);  // a key skipped by a failed add is not reused
}

TEST_F(Counters, TheRetryMovesOnWhenTheCounterCannotBeWritten) {
    // Counters that cannot be read or written still give a new key at every attempt, so the
    // add ends at a free key instead of trying the same one for ever.
    store::OpenArchives open({Archive::DocumentLines});
    core::DocumentLineRecord taken;
    ASSERT_EQ(store::Add(" 1", taken), 0);
    ASSERT_EQ(store::Add(" 2", taken), 0);
    // A reference to the session's own handle: assigning to it redirects the counter calls that
    // follow, until the saved value is put back.
    std::int32_t& counters = store::Handle(Archive::Counters);
    const std::int32_t session = counters;
    counters = 987654;  // not open
    core::DocumentLineRecord line;
    line.accountText = "Nuova";
    const store::Added added = store::AddDocumentLine(line);
    // Restored before the checks, because a failed ASSERT leaves the test at once and would skip a
    // later restore.
    counters = session;
    EXPECT_EQ(added.status, 0);
    // Keys 1 and 2 were taken, so the third attempt is the first to find a free one.
    const auto read = store::FindId<core::DocumentLineRecord>(" 3");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->accountText, "Nuova");
}

TEST_F(Counters, DrawCounterAndKeyForms) {
    SetCounter("conto", 50);
    EXPECT_EQ(core::DrawCounter("conto", 1, 2), 51);
    EXPECT_EQ(CounterValue("conto"), 51);
    EXPECT_EQ(core::ZeroPaddedKey(51, 5), "00051");
    EXPECT_EQ(core::ZeroPaddedKey(17, 8), "00000017");
    // A blank in front and no zeros, whatever the length of the number; the lookups by id in these
    // tests need that blank.
    EXPECT_EQ(core::BlankDigitsKey(17), " 17");
}

// At the last value of its series a draw gives nothing, writes nothing and refuses the series
// as full: at once outside a save, and inside one held as its first failure (the save stops)
// until its scope has ended, when no archive's message but the refusal is told.
TEST_F(Counters, NoDrawPassesTheLastValueOfItsSeries) {
    // The limits match the key forms: 99999999 is the largest number that fits the eight digits of
    // a deadline key.
    EXPECT_EQ(core::LastValueOf("iv"), 9999999);
    EXPECT_EQ(core::LastValueOf("scaclird"), 99999999);
    const QString full = QStringLiteral(
        "Numerazione delle righe dei documenti esaurita: registrazione non effettuata.");
    SetCounter("dati", 9999999);
    EXPECT_EQ(core::DrawCounter("dati", 1, 2), std::nullopt);
    EXPECT_EQ(CounterValue("dati"), 9999999);
    EXPECT_EQ(messages.texts(), std::vector<QString>{full});
    messages.shown.clear();
    // Leaves exactly one value in the series: the first add below takes 9999999 and the second
    // finds nothing left.
    SetCounter("dati", 9999998);
    {
        // Declared before the save, so it is destroyed after it: the rollback runs while the
        // document lines are still open.
        const store::OpenArchives open({Archive::DocumentLines});
        core::SaveScope save({"dati"}, {Archive::Counters, Archive::DocumentLines});
        ASSERT_TRUE(save.started());
        EXPECT_EQ(store::AddDocumentLine({"00000007", "Merci", "1,00", "22", "0,22"}).id,
                  " 9999999");
        const store::Added added =
            store::AddDocumentLine({"00000007", "Merci", "2,00", "22", "0,44"});
        EXPECT_FALSE(added.added());
        // Set although no message has been shown yet: the save has taken the refusal over, so the
        // caller need not report it again.
        EXPECT_TRUE(added.failureReported);
        EXPECT_TRUE(save.failed());
        EXPECT_TRUE(messages.shown.empty()) << "held while the save holds its lock";
    }
    EXPECT_EQ(messages.texts(), std::vector<QString>{full});
    EXPECT_EQ(CounterValue("dati"), 9999998) << "the save rolled back";
    // Opened again because the earlier scope has ended. The line added under the last value must
    // be gone together with the counter's step.
    const store::OpenArchives open({Archive::DocumentLines});
    EXPECT_FALSE(store::FindId<core::DocumentLineRecord>(" 9999999"));
}

TEST_F(Counters, LockIsTakenAndReleased) {
    EXPECT_EQ(core::LockCounter("iv"), 0);
    EXPECT_EQ(core::LastArchiveStatus(), 0);
    core::UnlockCounter("iv");
    EXPECT_EQ(core::LastArchiveStatus(), 0);
    // A counters archive that is not open ends the wait instead of hanging.
    std::int32_t& counters = store::Handle(Archive::Counters);
    const std::int32_t session = counters;
    counters = 987654;
    EXPECT_EQ(core::LockCounter("iv"), isam::kBadHandle);
    EXPECT_EQ(core::LastArchiveStatus(), isam::kBadHandle);
    // Only EXPECT checks stand between the swap and this line, and they don't leave the test, so
    // the restore is reached even when one fails.
    counters = session;
}

// The counter's text holds the last month printed. A date warns when its month is not after it:
// with "03", March and February warn; with "02", March does not. An empty text means nothing
// printed, and no warning.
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
        // Cleared for each case, or the messages of earlier cases would be counted too.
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

// The stored day is written year first and the document's date day first, so the two need a common
// form to be compared. The printed day itself still warns: 31/03/2024 does, 01/04/2024 does not.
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
            // The text gives the day printed up to, not the document's date, so it is the same for
            // both warning cases.
            EXPECT_EQ(messages.shown[0].text,
                      "Il giornale di contabilità è stato stampato al 31/03/2024");
        }
    }
}

}  // namespace
