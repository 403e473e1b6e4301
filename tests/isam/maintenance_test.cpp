// Copy, rebuild and integrity check of whole archives.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "isam/archive_fixture.h"
#include "isam/archive_in_bytes.h"
#include "isam/disk_calls.h"
#include "isam/not_as_made.h"
#include "support/utf16_database.h"

namespace isam::test {
namespace {

// The bytes of a file, read whole.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The check of the archive `name` held as bytes (its layout file and database read whole), as a
// backup checks its copy of an archive.
int CheckBytes(const std::string& name, int idLength, const std::string& layout,
               RecordVisitor* visitor = nullptr) {
    const std::string database = FileBytes(name + ".ISD");
    ArchiveInBytes archive;
    archive.layoutFile = FileBytes(name + ".ISM");
    archive.databaseSize = database.size();
    archive.database = [&](std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got) {
        got = offset < database.size() ? std::min<std::size_t>(size, database.size() - offset) : 0;
        database.copy(static_cast<char*>(buffer), got, offset);
        return true;
    };
    return CheckArchiveBytes(archive, idLength, layout, visitor);
}

class MaintenanceTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
                 {" 9", "Dup"}, {" 10", "dup"}, {" 2", "Alfa"}, {" 11", "DUP"}}) {
            ASSERT_EQ(Add(id, name), kOk);
        }
        ASSERT_EQ(VmxDelete(handle_, " 2"), kOk);
        ASSERT_EQ(Add(" 2", "alfa"), kOk);  // now the latest of all
    }
    // Ids in the order of field 1, read through a fresh handle on `name`.
    static std::vector<std::string> Order(const std::string& name) {
        std::int32_t h = 0;
        std::vector<std::string> ids;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return ids;
        std::string key, second, id;
        Record r;
        while (VmxGet(h, 1, 2, key, second, id, r) == kOk) ids.push_back(id);
        VmxClose(h);
        return ids;
    }
    const std::vector<std::string> expected_{" 2", " 9", " 10", " 11"};
};

TEST_F(MaintenanceTest, CopyKeepsRecordsAndOrderAndNeverOverwrites) {
    ASSERT_EQ(CopyArchive(name_, Path("copy")), kOk);
    EXPECT_EQ(Order(Path("copy")), expected_);
    EXPECT_EQ(CopyArchive(name_, Path("copy")), kDuplicate);
    EXPECT_EQ(CopyArchive(Path("none"), Path("copy2")), kMissing);
    EXPECT_EQ(Order(name_), expected_);
}

TEST_F(MaintenanceTest, ACopyWhoseTargetFailsIsAFailedWriteAndLeavesNoTarget) {
    // Every disk call of the copy failing after it was done in turn: the answer is never
    // "no such archive", which a caller reads as a source never created.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const std::string target = Path("copy" + std::to_string(n));
        DiskCallShim shim;
        PlanDiskCall(n, AtCall::FailAfterDoing);
        const int status = CopyArchive(name_, target);
        const bool hit = DiskCallHit();
        StopDiskCalls();
        EXPECT_NE(status, kMissing);
        if (!hit) {
            EXPECT_EQ(status, kOk);
            break;
        }
        if (status != kOk) {
            EXPECT_EQ(VmxKill(target), kMissing) << "nothing of the target is left";
        }
    }
}

TEST_F(MaintenanceTest, RebuildKeepsRecordsAndOrderAndLeavesOnlyTheThreeFiles) {
    EXPECT_EQ(RebuildArchive(name_), kBusy);  // still open on this process's handle
    VmxClose(handle_);
    // A damaged key: the rebuild computes the keys again from the fields.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name_ + ".ISD").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET k1='zzz' WHERE id=' 2'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(RebuildArchive(name_), kOk);
    EXPECT_EQ(Order(name_), expected_);
    EXPECT_EQ(CheckArchive(name_), kOk);
    // The same table and key indexes as a create of the layout makes.
    EXPECT_EQ(CheckArchiveLayout(name_, 8, kLayout), kOk);
    EXPECT_EQ(Files(), (std::vector<std::string>{"ar.ISD", "ar.ISF", "ar.ISM"}));
    EXPECT_EQ(RebuildArchive(Path("none")), kMissing);
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    EXPECT_EQ(Add(" 12", "new"), kOk);
}

TEST_F(MaintenanceTest, CheckFindsADamagedDatabase) {
    VmxClose(handle_);
    EXPECT_EQ(CheckArchive(name_), kOk);
    EXPECT_EQ(CheckArchive(Path("none")), kMissing);
    // Overwrite the second page (the records table) with garbage.
    const int fd = open((name_ + ".ISD").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string garbage(4096, '\x5a');
    ASSERT_EQ(pwrite(fd, garbage.data(), garbage.size(), 4096), 4096);
    close(fd);
    EXPECT_NE(CheckArchive(name_), kOk);
    EXPECT_EQ(CheckArchiveLayout(name_, 8, kLayout), kBadArchive);
    EXPECT_EQ(CheckBytes(name_, 8, kLayout), kBadArchive) << "held as bytes";
    std::int32_t h = 0;
    if (VmxOpen(name_, 0, 3, h, "") == kOk) {
        std::string key, second, id;
        Record r;
        EXPECT_NE(VmxGet(h, 1, 2, key, second, id, r), kOk);  // fails, never crashes
        VmxClose(h);
    }
}

TEST_F(TempDirTest, AnArchiveWithoutItsLayoutFileIsMissingUnlessItHoldsRecords) {
    // A create writes NAME.ISM last: without it the archive was never finished...
    const std::string unfinished = Path("pc");
    ASSERT_EQ(VmxCreate(unfinished, 5, 0, 0, 0, "x30$"), kOk);
    ASSERT_EQ(unlink((unfinished + ".ISM").c_str()), 0);
    std::int32_t h = 0;
    EXPECT_EQ(VmxOpen(unfinished, 0, 3, h, ""), kMissing);
    EXPECT_EQ(VmxCreate(unfinished, 5, 0, 0, 0, "x30$"), kOk);  // finishes the job
    ASSERT_EQ(VmxOpen(unfinished, 0, 3, h, ""), kOk);
    VmxClose(h);
    // ...but records are never given up: that is a damaged archive.
    const std::string damaged = Path("pd");
    h = CreateOpen(damaged, 5, "x30$");
    ASSERT_EQ(VmxPut(h, "1", {std::string("kept")}, 1), kOk);
    VmxClose(h);
    ASSERT_EQ(unlink((damaged + ".ISM").c_str()), 0);
    EXPECT_EQ(VmxOpen(damaged, 0, 3, h, ""), kBadArchive);
    EXPECT_EQ(VmxCreate(damaged, 5, 0, 0, 0, "x30$"), kDuplicate);
    EXPECT_EQ(VmxKill(damaged), kOk);
    EXPECT_EQ(Files(), (std::vector<std::string>{"pc.ISD", "pc.ISF", "pc.ISM"}));
}

TEST_F(TempDirTest, AnArchiveWithoutItsDatabaseIsMissingAndNeverMadeAgainEmpty) {
    const std::string name = Path("2024ABcc");
    ASSERT_EQ(VmxCreate(name, 5, 0, 0, 0, "x30$,#"), kOk);
    ASSERT_EQ(unlink((name + ".ISD").c_str()), 0);
    std::int32_t h = 77;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kMissing);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(VmxCreate(name, 5, 0, 0, 0, "x30$,#"), kDuplicate);
    EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kMissing);
    EXPECT_EQ(Files(), (std::vector<std::string>{"2024ABcc.ISF", "2024ABcc.ISM"}));
    // A failed open onto a handle that holds another archive leaves that one open on it.
    const std::int32_t other = CreateOpen(Path("2024ABcx"), 8, "x5$");
    h = other;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kMissing);
    EXPECT_EQ(h, other);
    EXPECT_EQ(VmxClose(h), kOk);
}

// Names and bytes of the files of a folder.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return contents;
}

TEST_F(TempDirTest, FilesThatAreNotAnArchiveAreRefused) {
    const std::string name = Path("dataz");
    ASSERT_EQ(VmxCreate(name, 2, 0, 0, 0, "x40$,$"), kOk);
    const struct {
        const char* file;
        std::string content;
    } cases[] = {
        {".ISD", std::string(8192, 'z')},    // not a database
        {".ISD", ""},                          // an empty database: no records table
        {".ISM", "2\nx40$,,$\n"},           // a layout that does not parse
        {".ISM", "x\nx40$,$\n"},            // no id length
        {".ISM", "2\nx40$,$,#\n"},          // a layout that does not match the database
    };
    for (const auto& c : cases) {
        const std::string path = name + c.file;
        const std::string keep = path + ".keep";
        std::filesystem::copy_file(path, keep);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.content;
        }
        // A failed open leaves the files as they were, and no handle to close.
        const auto before = Contents(dir_);
        std::int32_t h = 77;
        EXPECT_NE(VmxOpen(name, 0, 3, h, ""), kOk) << c.file << " " << c.content.substr(0, 12);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(VmxClose(h), kOk);
        EXPECT_EQ(Contents(dir_), before) << c.file << " " << c.content.substr(0, 12);
        EXPECT_NE(CheckArchive(name), kOk) << c.file;
        std::filesystem::rename(keep, path);
    }
    std::int32_t h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    VmxClose(h);
}

TEST_F(TempDirTest, TheLayoutCheckRefusesAnArchiveOfAnotherLayout) {
    const std::string name = Path("civa");
    const std::string layout = "x2$,#,%";
    const std::int32_t h = CreateOpen(name, 2, layout);
    ASSERT_EQ(VmxPut(h, "1", {std::string("22"), 22.0, std::int16_t(0)}, 1), kOk);
    VmxClose(h);
    EXPECT_EQ(CheckArchiveLayout(name, 2, layout), kOk);
    EXPECT_EQ(CheckBytes(name, 2, layout), kOk);
    EXPECT_EQ(CheckArchiveLayout(name, 2, "x2$,#,,"), kBadLayout);
    EXPECT_EQ(CheckBytes(name, 2, "x2$,#,,"), kBadLayout);
    EXPECT_EQ(CheckArchiveLayout(Path("none"), 2, layout), kMissing);
    const struct {
        const char* what;
        int idLength;
        const char* layout;
    } others[] = {
        {"another id length", 4, "x2$,#,%"},
        {"another key length", 2, "x3$,#,%"},
        {"a field that is not a key", 2, "$,#,%"},
        {"a field of another type", 2, "x2$,#,&"},
        {"a field more", 2, "x2$,#,%,$"},
        {"a field less", 2, "x2$,#"},
    };
    for (const auto& o : others) {
        EXPECT_EQ(CheckArchiveLayout(name, o.idLength, o.layout), kBadArchive) << o.what;
        EXPECT_EQ(CheckBytes(name, o.idLength, o.layout), kBadArchive) << o.what << ", as bytes";
    }

    // A layout file that says the right thing over a database of another layout (the objects
    // of its own that a create does not make: AnArchiveNotAsTheLibraryMakesIt... below).
    const std::string other = Path("cpag");
    VmxClose(CreateOpen(other, 2, "x2$,#,%,$"));
    std::filesystem::copy_file(other + ".ISD", name + ".ISD", std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(CheckArchiveLayout(name, 2, layout), kNotAsMade) << "database of another layout";
    EXPECT_EQ(LastNotAsMade().name, "records");
    EXPECT_EQ(LastNotAsMade().how, NotAsMade::How::Changed);
    EXPECT_EQ(CheckBytes(name, 2, layout), kNotAsMade) << "database of another layout";
}

// What another program may add to an archive's database, or change there (a database browser,
// the sqlite3 shell): whatever it is, the archive's open and the checks of a restore and a
// backup refuse it naming the object; the integrity check finds nothing wrong; and the rebuild
// gives back an archive that opens and passes the checks, its records whole.
TEST_F(TempDirTest, AnArchiveNotAsTheLibraryMakesItIsNamedAtItsOpenAndChecksAndRebuiltWhole) {
    using Kind = NotAsMade::Kind;
    using How = NotAsMade::How;
    const std::string name = Path("2024ABia");
    const std::string layout = "x2$,#,x4$";
    const struct {
        const char* sql;
        NotAsMade::Kind kind;
        NotAsMade::How how;
        const char* named;
    } cases[] = {
        {"CREATE TRIGGER pulisci AFTER INSERT ON records BEGIN "
         "DELETE FROM records WHERE rowid <> NEW.rowid; END",
         Kind::Trigger, How::Foreign, "pulisci"},
        {"CREATE VIEW v AS SELECT id FROM records", Kind::View, How::Foreign, "v"},
        {"CREATE INDEX records_f2 ON records(f2)", Kind::Index, How::Foreign, "records_f2"},
        {"CREATE TABLE other(x)", Kind::Table, How::Foreign, "other"},
        {"ANALYZE", Kind::Table, How::Foreign, "sqlite_stat1"},
        // Before an index of the library's that was made again otherwise, the index added.
        {"DROP INDEX records_k3; CREATE INDEX records_k3 ON records(f3); "
         "CREATE INDEX zz ON records(f1)",
         Kind::Index, How::Foreign, "zz"},
        {"DROP INDEX records_k3; CREATE INDEX records_k3 ON records(f3)", Kind::Index,
         How::Changed, "records_k3"},
        {"ALTER TABLE records ADD COLUMN f4 TEXT", Kind::Table, How::Changed, "records"},
        {"DROP INDEX records_k1", Kind::Index, How::Missing, "records_k1"},
        {"DROP INDEX records_k1; CREATE VIEW records_k1 AS SELECT 1", Kind::View, How::Foreign,
         "records_k1"},
    };
    std::int32_t h = CreateOpen(name, 2, layout);
    for (const char* id : {"1", "2", "3"})
        ASSERT_EQ(VmxPut(h, id, {std::string("a") + id, 1.0, std::string("b") + id}, 1), kOk);
    VmxClose(h);
    const std::vector<std::string> records = Ids(name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((name + ".ISD").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const auto named = [&](const std::string& archive) {
            const NotAsMade found = LastNotAsMade();
            EXPECT_EQ(found.kind, c.kind);
            EXPECT_EQ(found.how, c.how);
            EXPECT_EQ(found.name, c.named);
            EXPECT_EQ(found.archive, archive);
        };
        h = 77;
        EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kNotAsMade);
        EXPECT_EQ(h, 0);
        named(name);
        EXPECT_EQ(CheckArchive(name), kOk);
        EXPECT_EQ(CheckArchiveLayout(name, 2, layout), kNotAsMade);
        named(name);
        EXPECT_EQ(CheckBytes(name, 2, layout), kNotAsMade);
        named("");

        EXPECT_EQ(RebuildArchive(name), kOk);
        EXPECT_EQ(Ids(name), records);
        EXPECT_EQ(CheckArchiveLayout(name, 2, layout), kOk);
        EXPECT_EQ(CheckBytes(name, 2, layout), kOk);
    }
}

// What a visitor is told of a value the library never writes: "id/field fault value".
std::string Told(std::string_view id, int field, RecordVisitor::Fault fault,
                 std::string_view value) {
    static const char* const kFaults[] = {"NotUtf8", "NotOfItsType", "WrongLength"};
    return std::string(id) + "/" + std::to_string(field) + " " + kFaults[static_cast<int>(fault)] +
           " " + std::string(value);
}

// The check hands each record to the visitor as a read decodes it, in insertion order; the
// visitor's refusal refuses the archive; a text that is not UTF-8 is told with its field and
// its bytes.
TEST_F(TempDirTest, TheLayoutCheckShowsEachRecordToTheVisitor) {
    const std::string name = Path("vis");
    const std::string layout = "x4$,#,A2#,A2$";
    const std::int32_t h = CreateOpen(name, 3, layout);
    const Record first{std::string("uno"), 1.5, std::vector<double>{1, 2},
                       std::vector<std::string>{"a", "b"}};
    const Record second{std::string("due"), -2.0, std::vector<double>{0, 3},
                        std::vector<std::string>{"", "c"}};
    ASSERT_EQ(VmxPut(h, "b2", first, 1), kOk);
    ASSERT_EQ(VmxPut(h, "a1", second, 1), kOk);
    VmxClose(h);
    struct Seen : RecordVisitor {
        bool Visit(std::string_view id, const Record& record) override {
            records.emplace_back(std::string(id), record);
            return records.size() < refuseAt;
        }
        void NotAsWritten(std::string_view id, int field, Fault fault,
                          std::string_view value) override {
            told = Told(id, field, fault, value);
        }
        std::vector<std::pair<std::string, Record>> records;
        std::size_t refuseAt = 99;
        std::string told;
    };
    Seen all, allBytes;
    EXPECT_EQ(CheckArchiveLayout(name, 3, layout, &all), kOk);
    EXPECT_EQ(all.records,
              (std::vector<std::pair<std::string, Record>>{{"b2", first}, {"a1", second}}));
    EXPECT_EQ(CheckBytes(name, 3, layout, &allBytes), kOk);
    EXPECT_EQ(allBytes.records, all.records);
    Seen refusing;
    refusing.refuseAt = 2;
    EXPECT_EQ(CheckArchiveLayout(name, 3, layout, &refusing), kBadArchive);
    EXPECT_EQ(refusing.records.size(), 2u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".ISD").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET f1=CAST(x'41FF' AS TEXT) WHERE id='a1'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Seen told, toldBytes;
    EXPECT_EQ(CheckArchiveLayout(name, 3, layout, &told), kBadArchive);
    EXPECT_EQ(told.told, Told("a1", 1, RecordVisitor::Fault::NotUtf8, "A\xff"));
    EXPECT_EQ(told.records.size(), 1u);
    EXPECT_EQ(CheckBytes(name, 3, layout, &toldBytes), kBadArchive);
    EXPECT_EQ(toldBytes.told, told.told);
}

TEST_F(TempDirTest, TheLayoutCheckRefusesRecordsTheLibraryNeverWrites) {
    const std::string name = Path("ar");
    const std::string layout = "x4$,#,%,&,A2#,A2$";
    const std::int32_t h = CreateOpen(name, 3, layout);
    ASSERT_EQ(VmxPut(h, "a1",
                     {std::string("Èra"), 1.5, std::int16_t(-32768), std::int32_t(70000),
                      std::vector<double>{1, NAN}, std::vector<std::string>{"x", "y\"z"}},
                     1),
              kOk);
    ASSERT_EQ(VmxPut(h, "b22",
                     {std::string("BETA"), NAN, std::int16_t(32767), std::int32_t(-1),
                      std::vector<double>{0, 2.5}, std::vector<std::string>{"", "\n"}},
                     1),
              kOk);
    ASSERT_EQ(VmxDelete(h, "b22"), kOk);  // the counter now above the highest record
    ASSERT_EQ(VmxPut(h, "b22",
                     {std::string("BETA"), NAN, std::int16_t(32767), std::int32_t(-1),
                      std::vector<double>{0, 2.5}, std::vector<std::string>{"", "\n"}},
                     1),
              kOk);
    VmxClose(h);
    ASSERT_EQ(CheckArchiveLayout(name, 3, layout), kOk);
    const std::string data = name + ".ISD";
    std::filesystem::copy_file(data, Path("keep.ISD"));
    // A value not as the library writes it is told to a visitor with its record, field and
    // bytes; a damage of what the library derives (a key, a counter) is not a value.
    using enum RecordVisitor::Fault;
    const struct {
        const char* what;
        const char* sql;
        std::string told;  // "" when the visitor is told nothing
    } cases[] = {
        {"a key that is not its field's", "UPDATE records SET k1='zzz' WHERE id='a1'", ""},
        {"a key not folded", "UPDATE records SET k1='BETA' WHERE id='b22'", ""},
        {"an indexed value longer than its index",
         "UPDATE records SET f1='ALFABETA', k1='alfa' WHERE id='a1'",
         Told("a1", 1, WrongLength, "ALFABETA")},
        {"an id longer than the id length", "UPDATE records SET id='a123' WHERE id='a1'",
         Told("a123", 0, WrongLength, "a123")},
        {"an empty id", "UPDATE records SET id='' WHERE id='a1'", Told("", 0, WrongLength, "")},
        {"an id that is not a text", "UPDATE records SET id=x'6131' WHERE id='a1'",
         Told("a1", 0, NotOfItsType, "a1")},
        {"a text in a double", "UPDATE records SET f2='uno' WHERE id='a1'",
         Told("a1", 2, NotOfItsType, "uno")},
        {"a blob in a text", "UPDATE records SET f1=x'414243', k1='abc' WHERE id='a1'",
         Told("a1", 1, NotOfItsType, "ABC")},
        {"a NULL text", "UPDATE records SET f1=NULL, k1='' WHERE id='a1'",
         Told("a1", 1, NotOfItsType, "")},
        {"a real in an integer", "UPDATE records SET f3=1.5 WHERE id='a1'",
         Told("a1", 3, NotOfItsType, "1.5")},
        {"a 16-bit integer out of range", "UPDATE records SET f3=40000 WHERE id='a1'",
         Told("a1", 3, NotOfItsType, "40000")},
        {"a 32-bit integer out of range", "UPDATE records SET f4=3000000000 WHERE id='a1'",
         Told("a1", 4, NotOfItsType, "3000000000")},
        {"an array of an element less", "UPDATE records SET f5='[1]' WHERE id='a1'",
         Told("a1", 5, NotOfItsType, "[1]")},
        {"an array of an element more", "UPDATE records SET f5='[1,2,3]' WHERE id='a1'",
         Told("a1", 5, NotOfItsType, "[1,2,3]")},
        {"an array of the wrong type", "UPDATE records SET f5='[\"a\",\"b\"]' WHERE id='a1'",
         Told("a1", 5, NotOfItsType, "[\"a\",\"b\"]")},
        {"an array that is no array", "UPDATE records SET f6='x' WHERE id='a1'",
         Told("a1", 6, NotOfItsType, "x")},
        {"the counter at its maximum", "UPDATE sqlite_sequence SET seq=9223372036854775807", ""},
        {"the counter below a record", "UPDATE sqlite_sequence SET seq=1", ""},
        {"a second counter", "INSERT INTO sqlite_sequence VALUES('records', 9)", ""},
        {"a record numbered at the maximum",
         "UPDATE records SET seq=9223372036854775807 WHERE id='b22';"
         "UPDATE sqlite_sequence SET seq=9223372036854775807",
         ""},
    };
    struct Teller : RecordVisitor {
        bool Visit(std::string_view, const Record&) override { return true; }
        void NotAsWritten(std::string_view id, int field, Fault fault,
                          std::string_view value) override {
            told = Told(id, field, fault, value);
        }
        std::string told;
    };
    for (const auto& c : cases) {
        std::filesystem::copy_file(Path("keep.ISD"), data,
                                   std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(data.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        sqlite3_close(db);
        EXPECT_EQ(CheckArchive(name), kOk) << c.what;
        EXPECT_EQ(CheckArchiveLayout(name, 3, layout), kBadArchive) << c.what;
        Teller teller, bytesTeller;
        EXPECT_EQ(CheckArchiveLayout(name, 3, layout, &teller), kBadArchive) << c.what;
        EXPECT_EQ(teller.told, c.told) << c.what;
        EXPECT_EQ(CheckBytes(name, 3, layout, &bytesTeller), kBadArchive) << c.what << ", as bytes";
        EXPECT_EQ(bytesTeller.told, c.told) << c.what << ", as bytes";
    }
    // Indexes that do not hold their table's entries, under the statements a create makes:
    // what integrity_check finds, the check finds too.
    const char* const indexes[] = {
        "DROP INDEX records_k1; CREATE INDEX records_k1 ON records(k1) WHERE seq < 2;",
        "DROP INDEX records_k1; CREATE INDEX records_k1 ON records(f1);",
    };
    for (const char* sql : indexes) {
        std::filesystem::copy_file(Path("keep.ISD"), data,
                                   std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(data.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        EXPECT_EQ(sqlite3_exec(db,
                               "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql="
                               "'CREATE INDEX records_k1 ON records(k1)' WHERE name='records_k1'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        EXPECT_NE(CheckArchive(name), kOk) << sql;
        EXPECT_EQ(CheckArchiveLayout(name, 3, layout), kBadArchive) << sql;
        EXPECT_EQ(CheckBytes(name, 3, layout), kBadArchive) << sql << ", as bytes";
    }
    std::filesystem::remove(data);
    ASSERT_TRUE(testsupport::CopyAsUtf16(Path("keep.ISD"), data));
    EXPECT_EQ(CheckArchive(name), kOk) << "UTF-16";
    EXPECT_EQ(CheckArchiveLayout(name, 3, layout), kBadArchive) << "UTF-16";
    EXPECT_EQ(CheckBytes(name, 3, layout), kBadArchive) << "UTF-16, as bytes";
    std::filesystem::copy_file(Path("keep.ISD"), data,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(CheckArchiveLayout(name, 3, layout), kOk);
    EXPECT_EQ(CheckBytes(name, 3, layout), kOk);
}

// An archive held as bytes is read through its reader alone: no file is opened or made beside
// anything, a layout file that is no layout refuses the archive, a database cut short is a
// damaged one, and a reader that fails is an error of the disk.
TEST_F(TempDirTest, TheCheckOfAnArchiveHeldAsBytesReadsOnlyItsReader) {
    const std::string name = Path("ar");
    const std::string layout = "x9$,#";
    const std::int32_t h = CreateOpen(name, 3, layout);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(VmxPut(h, std::to_string(i), {std::string("riga ") + std::to_string(i), 1.5}, 1), kOk);
    VmxClose(h);
    const std::string database = FileBytes(name + ".ISD");
    ArchiveInBytes archive;
    archive.layoutFile = FileBytes(name + ".ISM");
    archive.databaseSize = database.size();
    int failAt = -1, reads = 0;
    archive.database = [&](std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got) {
        if (reads++ == failAt) return false;
        got = offset < database.size() ? std::min<std::size_t>(size, database.size() - offset) : 0;
        database.copy(static_cast<char*>(buffer), got, offset);
        return true;
    };
    std::filesystem::remove_all(dir_);  // nothing of the archive stands anywhere
    EXPECT_EQ(CheckArchiveBytes(archive, 3, layout), kOk);
    EXPECT_FALSE(std::filesystem::exists(dir_));
    EXPECT_GT(reads, 1);
    const int total = reads;
    for (failAt = 0; failAt < total; failAt += 7) {
        reads = 0;
        EXPECT_EQ(CheckArchiveBytes(archive, 3, layout), kDiskError) << "read " << failAt << " fails";
    }
    failAt = -1;
    archive.databaseSize = database.size() - 4096;
    EXPECT_EQ(CheckArchiveBytes(archive, 3, layout), kBadArchive) << "cut short";
    archive.databaseSize = database.size();
    for (const std::string& file : {std::string("3\n"), std::string("tre\nx9$,#\n"), std::string()}) {
        archive.layoutFile = file;
        EXPECT_EQ(CheckArchiveBytes(archive, 3, layout), kBadArchive) << file;
    }
}

}  // namespace
}  // namespace isam::test
