// The store's write operations inside a save, failing at each of their writes in turn: a
// register line added under a key drawn from "iv" and a chart entry registered under an id
// drawn from "conto" are whole (counter moved, record stored) or absent (neither) after each,
// and the failure is told once, after the save, with the write's archive and position.
#include <gtest/gtest.h>

#include "core/save_scope.h"
#include "core/store/chart.h"
#include "core/store/open_archives.h"
#include "core/store/vat_registers.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/write_faults.h"

namespace {

namespace store = core::store;

// The status checks' general messages shown, each cut to its status ("Errore:  14").
QStringList Reports(const MessageRecorder& messages) {
    QStringList reports;
    for (const auto& shown : messages.shown)
        if (shown.text.startsWith("Errore:")) reports << shown.text.section('\r', 0, 0);
    return reports;
}

class StoreWriteFaults : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }
    DataDirFixture data;
};

TEST_F(StoreWriteFaults, AnAddedLineIsWholeOrAbsentAfterAFaultAtEachWrite) {
    const store::OpenArchives open({store::Archive::Counters, store::Archive::SalesVat});
    ASSERT_TRUE(open.opened());
    store::RegisterLine line;
    line.month = "04";
    line.orderKey = "2024041000012";
    line.registrationDate = "10/04/2024";
    line.documentId = "00012";
    line.taxable = 100;
    line.vatCode = "22";
    line.vat = 22;
    line.accountId = "00070";
    line.registrationNumber = "00000777";

    const std::int32_t before = CounterValue("iv");
    MessageRecorder messages;
    store::Added added;
    FailEachWrite(
        3,  // the counter's write, its commit inside the batch, the line's add, the save's commit
        [&] {
            core::SaveScope save({"iv"}, open.Archives());
            EXPECT_TRUE(save.started());
            added = store::AddLine(store::VatRegister::Sales, line, {501, 502, 503});
            return !save.failed() && save.Commit(core::kArchiveSalesVat, 504) == isam::kOk;
        },
        [&] {
            const auto stored = store::LinesOfRegistration(store::VatRegister::Sales, "00000777");
            ASSERT_EQ(stored.status, isam::kOk);
            EXPECT_TRUE(stored.lines.empty()) << "no line of a failed save";
            EXPECT_EQ(CounterValue("iv"), before) << "no counter value spent";
            EXPECT_EQ(Reports(messages), QStringList{"Errore:  14"}) << "told once, after the save";
            messages.shown.clear();
        },
        isam::kDiskError);
    EXPECT_TRUE(added.added());
    EXPECT_EQ(store::LinesOfRegistration(store::VatRegister::Sales, "00000777").lines.size(), 1u);
    EXPECT_EQ(CounterValue("iv"), before + 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreWriteFaults, ARegisteredEntryIsWholeOrAbsentAfterAFaultAtEachWrite) {
    const store::OpenArchives open({store::Archive::Counters, store::Archive::Chart});
    const std::int32_t before = CounterValue(store::kChartCounter);
    MessageRecorder messages;
    core::ChartEntryRecord entry;
    entry.entryType = core::ChartEntryRecord::kAccountType;
    entry.masterNumber = "00060";
    int run = 0;
    QString id;
    FailEachWrite(
        3,
        [&] {
            entry.description = QStringLiteral("Conto nuovo %1").arg(++run);
            core::SaveScope save({store::kChartCounter}, open.Archives());
            EXPECT_TRUE(save.started());
            id = store::RegisterEntry(entry, {601, 602, 603});
            return !id.isEmpty() && save.Commit(core::kArchiveChart, 604) == isam::kOk;
        },
        [&] {
            EXPECT_FALSE(store::FindEntry(entry.description, core::ChartEntryRecord::kAccountType))
                << "no entry of a failed save";
            EXPECT_EQ(CounterValue(store::kChartCounter), before) << "no counter value spent";
            EXPECT_EQ(Reports(messages), QStringList{"Errore:  11"}) << "told once, after the save";
            messages.shown.clear();
        },
        isam::kDiskFull);
    const auto found = store::FindEntry(entry.description, core::ChartEntryRecord::kAccountType);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.id, id);
    EXPECT_EQ(CounterValue(store::kChartCounter), before + 1);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
