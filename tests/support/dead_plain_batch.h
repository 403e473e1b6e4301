// What a batch of plain SQLite over several databases leaves when its writer dies at its
// commit point, as anyone who can write a shared folder can leave it: each database holding the
// batch's pages, beside each a hot journal with its old pages naming the batch's super-journal,
// and that super-journal (FIRST.ISD-mjNNNNNN9NN, after the first database) listing them. Any
// program that settles the batch plays the old pages back into every database listed.
//
//   const std::string super = testsupport::LeaveDeadPlainBatch({dir + "/notes.ISD", dir + "/x.ISD"});
//   ASSERT_FALSE(super.empty());   // the super-journal's path
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace testsupport {

namespace dead_plain_batch {
// The unix VFS's removal, kept in the child before it is hooked.
inline int (*gRemove)(sqlite3_vfs*, const char*, int) = nullptr;
// The removal of the super-journal is the batch's commit point: the writer dies there.
inline int RemoveOrDie(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (std::strstr(name, "-mj") != nullptr) raise(SIGKILL);
    return gRemove(vfs, name, syncDir);
}
}  // namespace dead_plain_batch

// Makes each of `databases` (full paths in one folder) a database of one row "prima", then
// writes "dopo" into all of them in one batch of a child killed at its commit point. The
// super-journal left, or "" when the batch did not leave one.
inline std::string LeaveDeadPlainBatch(const std::vector<std::string>& databases) {
    for (const std::string& path : databases) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix");
        sqlite3_exec(db, "CREATE TABLE t(v); INSERT INTO t VALUES('prima')", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    ChildProcess writer([&](ChildProcess&) {
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        dead_plain_batch::gRemove = vfs->xDelete;
        vfs->xDelete = dead_plain_batch::RemoveOrDie;
        sqlite3* db = nullptr;
        sqlite3_open_v2(databases.front().c_str(), &db, SQLITE_OPEN_READWRITE, "unix");
        std::string batch = "BEGIN; UPDATE t SET v='dopo';";
        for (std::size_t i = 1; i < databases.size(); ++i) {
            const std::string schema = "d" + std::to_string(i);
            sqlite3_exec(db, ("ATTACH '" + databases[i] + "' AS " + schema).c_str(), nullptr,
                         nullptr, nullptr);
            batch += " UPDATE " + schema + ".t SET v='dopo';";
        }
        sqlite3_exec(db, (batch + " COMMIT;").c_str(), nullptr, nullptr, nullptr);
    });
    writer.Wait();
    const std::string& first = databases.front();
    const std::string folder = first.substr(0, first.rfind('/') + 1);
    const std::string prefix = first.substr(folder.size()) + "-mj";
    std::string super;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::string(entry->d_name).rfind(prefix, 0) == 0) super = folder + entry->d_name;
        }
        closedir(dir);
    }
    return super;
}

}  // namespace testsupport
