// What the library takes a file at a super-journal's name for, and the check of the system
// call it replaces in SQLite's default VFS.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "isam/super_journal_list.h"
#include "isam/system_open.h"

namespace isam::test {
namespace {

using Kind = detail::SuperJournalList::Kind;
using namespace std::string_literals;

TEST(SuperJournalListTest, OnlyWholeEntriesOfArchivesJournalsMakeAList) {
    const std::string at = "/dati/ar.ISD-mj0123AB9CD";
    const struct {
        std::string content;
        Kind kind;
        std::vector<std::string> journals;
    } cases[] = {
        // A batch killed before it wrote its list, or while writing it (one write an entry).
        {"", Kind::Journals, {}},
        {"/altrove/ar.ISD-journal\0"s, Kind::Journals, {"/dati/ar.ISD-journal"}},
        {"/x/ar.ISD-journal\0/x/2026ABpc.ISD-journal\0"s, Kind::Journals,
         {"/dati/ar.ISD-journal", "/dati/2026ABpc.ISD-journal"}},
        // Some other file: no entry at all.
        {"appunti del lunedì\n", Kind::NoList, {}},
        // Anything SQLite does not write.
        {"/dati/vemla.ini-journal\0"s, Kind::Foreign, {}},
        {"/dati/ar.ISD-journal\0/etc/passwd\0"s, Kind::Foreign, {}},
        {"/dati/ar.ISD-journal\0coda"s, Kind::Foreign, {}},
        {"\0"s, Kind::Foreign, {}},
        {"/dati/.ISD-journal\0"s, Kind::Foreign, {}},
        {"/dati/ar.ISD\0"s, Kind::Foreign, {}},
    };
    for (const auto& c : cases) {
        const detail::SuperJournalList list = detail::ListOf(at, c.content);
        EXPECT_EQ(list.kind, c.kind) << c.content;
        EXPECT_EQ(list.journals, c.journals) << c.content;
    }
}

// Fakes of the default VFS, each lacking one thing the checked open needs.
sqlite3_syscall_ptr gFakeOpen = nullptr;
void FakeSystemOpen() {}
void ProgramsOpen() {}
sqlite3_syscall_ptr GetOpen(sqlite3_vfs*, const char* name) {
    return std::string(name) == "open" ? gFakeOpen : nullptr;
}
sqlite3_syscall_ptr GetNothing(sqlite3_vfs*, const char*) { return nullptr; }
int SetTaken(sqlite3_vfs*, const char*, sqlite3_syscall_ptr call) {
    gFakeOpen = call;
    return SQLITE_OK;
}
int SetRefused(sqlite3_vfs*, const char*, sqlite3_syscall_ptr) { return SQLITE_NOTFOUND; }
int SetIgnored(sqlite3_vfs*, const char*, sqlite3_syscall_ptr) { return SQLITE_OK; }

TEST(CheckedOpenTest, IsInstalledOnlyIntoAVfsThatTakesItAsAsked) {
    struct Case {
        const char* what;
        int version;
        sqlite3_syscall_ptr (*get)(sqlite3_vfs*, const char*);
        int (*set)(sqlite3_vfs*, const char*, sqlite3_syscall_ptr);
        const char* fault;  // a part of the sentence; "" for none
    };
    const Case cases[] = {
        {"takes it", 3, GetOpen, SetTaken, ""},
        {"of version 2", 2, GetOpen, SetTaken, "non permette di sostituire"},
        {"without an open call", 3, GetNothing, SetTaken, "non ha la chiamata"},
        {"refusing it", 3, GetOpen, SetRefused, "non ha accettato"},
        {"saying it took it", 3, GetOpen, SetIgnored, "non ha accettato"},
    };
    for (const Case& c : cases) {
        gFakeOpen = reinterpret_cast<sqlite3_syscall_ptr>(FakeSystemOpen);
        sqlite3_vfs vfs{};
        vfs.iVersion = c.version;
        vfs.zName = "finto";
        vfs.xGetSystemCall = c.get;
        vfs.xSetSystemCall = c.set;
        sqlite3_syscall_ptr original = nullptr;
        const std::string fault = detail::InstallSystemCall(
            &vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(ProgramsOpen), original);
        if (*c.fault == '\0') {
            EXPECT_EQ(fault, "") << c.what;
            EXPECT_EQ(original, reinterpret_cast<sqlite3_syscall_ptr>(FakeSystemOpen));
        } else {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
            EXPECT_NE(fault.find("\"finto\""), std::string::npos) << c.what;
        }
    }
    // The default VFS of this SQLite takes the program's: every open of the library is checked.
    EXPECT_EQ(detail::InstallCheckedOpen(sqlite3_vfs_find(nullptr)), "");
}

}  // namespace
}  // namespace isam::test
