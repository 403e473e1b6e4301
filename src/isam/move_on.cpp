#include "isam/move_on.h"

#include "isam/statement.h"

namespace isam::detail {
namespace {

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The schema's synchronous setting as PRAGMA synchronous takes it back (a number); "" when it
// cannot be read.
std::string SynchronousOf(sqlite3* db, const std::string& schema) {
    Statement read;
    if (read.Prepare(db, "PRAGMA " + schema + ".synchronous") != SQLITE_OK ||
        sqlite3_step(read.get()) != SQLITE_ROW)
        return {};
    return std::to_string(sqlite3_column_int(read.get(), 0));
}

}  // namespace

bool MoveOn(sqlite3* db, const std::string& schema, int writes) {
    const std::string synchronous = SynchronousOf(db, schema);
    if (synchronous.empty() || !Exec(db, "PRAGMA " + schema + ".synchronous=OFF")) return false;
    bool done = true;
    // A deferred transaction takes the write lock of this database only, whatever else is
    // attached to `db`.
    const std::string write = "BEGIN; PRAGMA " + schema + ".user_version=0; COMMIT;";
    for (int n = 0; n < writes && done; ++n) {
        done = Exec(db, write);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    }
    Exec(db, "PRAGMA " + schema + ".synchronous=" + synchronous);
    return done;
}

bool SyncDatabaseFile(sqlite3* db, const std::string& schema) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        return false;
    return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

}  // namespace isam::detail
