// The chart's entry found by description and type, the registration of a new entry under a
// drawn id, and the report's name cache.
#include <gtest/gtest.h>

#include "core/save_scope.h"
#include "core/store/archive_list.h"
#include "core/store/chart.h"
#include "core/store/name_cache.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

namespace store = core::store;
using core::ChartEntryRecord;

// Gives each test a session whose chart holds one entry of each of four types. Two of them share
// the master 00002, so they differ by type and description but not by master.
class StoreChart : public ::testing::Test {
protected:
    // The archives of a save of a new entry: the counters, then the chart.
    static std::vector<store::Archive> SavedArchives() {
        return {store::Archive::Counters, store::Archive::Chart};
    }
    void SetUp() override {
        // The session comes first because the entries are written into its archives.
        data.OpenSession("AB");
        AddChartEntry("00301", "Rossi Mario", "c", "00001");
        AddChartEntry("00302", "Bianchi forniture", "f", "00002");
        AddChartEntry("00303", "Agenzia Verdi", "ag", "00002");
        AddChartEntry("00304", "Spese varie", "cc", "00060");
    }
    DataDirFixture data;
    MessageRecorder messages;
};

// The description is matched without regard to letter case, but an entry counts only if its type
// is among those asked: Rossi Mario is found as "c" and not as "f".
TEST_F(StoreChart, FindEntryFindsADescriptionOnlyOfTheTypesAsked) {
    const struct {
        const char* description;
        std::initializer_list<const char*> types;
        const char* id;  // "" not found
    } cases[] = {
        {"rossi mario", {"c"}, "00301"},
        {"Rossi Mario", {"f"}, ""},
        {"Bianchi forniture", {"f", "ag"}, "00302"},
        {"Agenzia Verdi", {"f", "ag"}, "00303"},
        {"Agenzia Verdi", {"c"}, ""},
        {"Spese varie", {"m", "cc"}, "00304"},
        {"Nessuno", {"c", "f", "m", "cc", "ag"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const auto found = store::FindEntry(c.description, c.types);
        // Truth value, status and id must agree, so a caller may test whichever it likes.
        EXPECT_EQ(bool(found), !QString(c.id).isEmpty());
        EXPECT_EQ(found.status, QString(c.id).isEmpty() ? isam::kNotFound : isam::kOk);
        EXPECT_EQ(found.id, c.id);  // no id of an entry of another type
    }
    EXPECT_TRUE(store::FindEntry("Rossi Mario", ChartEntryRecord::kCustomerType));
}

// With the counter at N, the id N+1 is occupied beforehand. The registration draws N+1, finds it
// taken and draws N+2, which becomes both the new id and the final counter value. The occupying
// entry must stay as it was.
TEST_F(StoreChart, RegisterEntryDrawsAgainWhileTheIdIsTaken) {
    const std::int32_t before = CounterValue("conto");
    const QString taken = core::ZeroPaddedKey(before + 1, 5);
    AddChartEntry(taken, "Occupato", "cc", "00060");

    ChartEntryRecord account;
    account.description = "Nuovo conto";
    account.entryType = ChartEntryRecord::kAccountType;
    account.masterNumber = "00060";
    QString id;
    {
        // The block ends the save before the checks, so they read the chart after the commit and
        // outside the scope.
        core::SaveScope save({"conto"}, SavedArchives());
        ASSERT_TRUE(save.started());
        id = store::RegisterEntry(account, {901, 902, 903});
        ASSERT_EQ(save.Commit(core::kArchiveChart, 904), 0);
    }
    EXPECT_EQ(id, core::ZeroPaddedKey(before + 2, 5));
    EXPECT_EQ(CounterValue("conto"), before + 2);
    const auto stored = store::FindId<ChartEntryRecord>(id);
    ASSERT_TRUE(stored);
    // An account's full code is its master's number followed by its own id.
    EXPECT_EQ(stored->fullCode, "00060" + id);
    EXPECT_EQ(store::FindId<ChartEntryRecord>(taken)->description, "Occupato");

    // The master number is left unset here because a master is its own: registration fills it with
    // the drawn id, and the full code is that id followed by five zeros.
    ChartEntryRecord master;
    master.description = "Nuovo mastro";
    master.entryType = ChartEntryRecord::kMasterType;
    {
        core::SaveScope save({"conto"}, SavedArchives());
        id = store::RegisterEntry(master, {901, 902, 903});
        ASSERT_EQ(save.Commit(core::kArchiveChart, 904), 0);
    }
    // The counter goes on from N+2, and N+3 is free, so a single draw is enough this time.
    EXPECT_EQ(id, core::ZeroPaddedKey(before + 3, 5));
    EXPECT_EQ(store::FindId<ChartEntryRecord>(id)->masterNumber, id);
    EXPECT_EQ(store::FindId<ChartEntryRecord>(id)->fullCode, id + "00000");
    EXPECT_TRUE(messages.shown.empty());
}

// Three rounds of four lookups make twelve requests but only four finds, one for each id. The two
// ids that do not exist count once each as well, so a miss is remembered like a hit, and neither
// raises a message.
TEST_F(StoreChart, TheNameCacheLooksEachNameUpOnce) {
    store::NameCache names;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(names.ChartName("00301"), "Rossi Mario");
        EXPECT_EQ(names.ChartName("00302"), "Bianchi forniture");
        EXPECT_EQ(names.ChartName("00999"), "");
        EXPECT_EQ(names.ChartEntry("00998").status, isam::kNotFound);
    }
    EXPECT_EQ(names.finds(), 4);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
