// What another program plants in an archive's database while the archive is open (a trigger
// added with the sqlite3 shell): nothing of it runs on the library's connections - a write
// writes its record and no other, alone or in a batch that attaches the archive - and the
// open that judges the schema costs the one read transaction that reading it costs anyway.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "isam/archive_fixture.h"
#include "isam/not_as_made.h"
#include "isam/sync_count.h"

namespace isam::test {
namespace {

// Triggers that would empty the table at each write of the library.
constexpr const char* kEmptyingTriggers =
    "CREATE TRIGGER dopo_inserimento AFTER INSERT ON records BEGIN "
    "DELETE FROM records WHERE rowid <> NEW.rowid; END;"
    "CREATE TRIGGER dopo_modifica AFTER UPDATE ON records BEGIN "
    "DELETE FROM records WHERE rowid <> NEW.rowid; END;"
    "CREATE TRIGGER dopo_cancellazione AFTER DELETE ON records BEGIN "
    "DELETE FROM records; END;";

void Plant(const std::string& name, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".ISD").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PlantedSchema : public TempDirTest {
protected:
    // An archive of three records "1", "2", "3", left open on `handle`.
    std::int32_t ThreeRecords(const std::string& name) {
        const std::int32_t handle = CreateOpen(name, 4, "x10$,#");
        for (const char* id : {"1", "2", "3"})
            EXPECT_EQ(VmxPut(handle, id, {std::string("r") + id, 1.0}, 1), kOk);
        return handle;
    }
    static Record Rec(const std::string& text) { return {text, 2.0}; }
};

TEST_F(PlantedSchema, AWriteOverAPlantedTriggerWritesItsRecordAndNoOtherAloneOrInABatch) {
    const std::string first = Path("2024ABia"), second = Path("2024ABtt");
    const std::int32_t a = ThreeRecords(first), b = ThreeRecords(second);
    // Planted while both are open, in each: one of them is attached to the other's connection
    // in the batch.
    Plant(first, kEmptyingTriggers);
    Plant(second, kEmptyingTriggers);

    EXPECT_EQ(VmxPut(a, "4", Rec("nuovo"), 1), kOk);
    EXPECT_EQ(VmxPut(a, "1", Rec("riscritto"), 2), kOk);
    EXPECT_EQ(VmxPut(a, "2", Rec("sostituito"), 0), kOk);
    EXPECT_EQ(VmxDelete(a, "3"), kOk);
    {
        Batch batch({a, b});
        ASSERT_EQ(batch.status(), kOk);
        EXPECT_EQ(VmxPut(a, "5", Rec("nel lotto"), 1), kOk);
        EXPECT_EQ(VmxPut(b, "4", Rec("nel lotto"), 1), kOk);
        EXPECT_EQ(VmxPut(b, "1", Rec("nel lotto"), 2), kOk);
        EXPECT_EQ(VmxDelete(b, "2"), kOk);
        EXPECT_EQ(batch.Commit(), kOk);
    }
    VmxClose(a);
    VmxClose(b);
    // Read as the file holds them: the library's open refuses the archives now.
    const auto ids = [](const std::string& name) {
        sqlite3* db = nullptr;
        std::vector<std::string> found;
        EXPECT_EQ(sqlite3_open_v2((name + ".ISD").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT id FROM records ORDER BY id", -1, &stmt, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return found;
    };
    EXPECT_EQ(ids(first), (std::vector<std::string>{"1", "2", "4", "5"}));
    EXPECT_EQ(ids(second), (std::vector<std::string>{"1", "3", "4"}));
    std::int32_t h = 0;
    EXPECT_EQ(VmxOpen(first, 0, 3, h, ""), kNotAsMade);
    EXPECT_EQ(LastNotAsMade().name, "dopo_cancellazione");
}

// The year probes open dozens of archives: an open reads the schema it judges in one read
// transaction - which loading the connection's schema costs anyway - and an open that takes up
// a kept connection of an unchanged file reads nothing.
TEST_F(PlantedSchema, AnOpenJudgesTheSchemaInOneReadTransactionAndAKeptOneInNone) {
    const std::string name = Path("2024ABpc");
    VmxClose(ThreeRecords(name));
    // A write of another program: the kept connection is closed, the next open makes one.
    Plant(name, "PRAGMA user_version=7");
    std::int32_t h = 0;
    testing::StartReadTransactionCount();
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    testing::StopReadTransactionCount();
    EXPECT_EQ(testing::ReadTransactionCount(), 1u) << "a new connection";
    VmxClose(h);
    testing::StartReadTransactionCount();
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    testing::StopReadTransactionCount();
    EXPECT_EQ(testing::ReadTransactionCount(), 0u) << "a kept connection";
    VmxClose(h);
}

}  // namespace
}  // namespace isam::test
