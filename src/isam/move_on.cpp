#include "isam/move_on.h"

#include <sys/stat.h>

#include <cerrno>

#include "isam/archive_names.h"
#include "isam/folder_sync.h"
#include "isam/isam.h"
#include "isam/statement.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

// The schema's setting `pragma` as PRAGMA takes it back; "" when it cannot be read.
std::string SettingOf(sqlite3* db, const std::string& schema, const std::string& pragma) {
    Statement read;
    if (read.Prepare(db, "PRAGMA " + schema + "." + pragma) != SQLITE_OK ||
        sqlite3_step(read.get()) != SQLITE_ROW)
        return {};
    return std::string(ColumnText(read.get(), 0));
}

// True when something stands at `path` (what cannot be looked at counts as standing).
bool Stands(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

int Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Syncs the database file of `schema` on `db`: what was written to it is on disk. False when
// the sync failed.
bool SyncDatabaseFile(sqlite3* db, const std::string& schema) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        return false;
    return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

}  // namespace

int MoveOn(sqlite3* db, const std::string& schema, int writes, LeftJournal left) {
    const std::string synchronous = SettingOf(db, schema, "synchronous");
    const std::string journalMode = SettingOf(db, schema, "journal_mode");
    const char* file = sqlite3_db_filename(db, schema.c_str());
    if (synchronous.empty() || journalMode.empty() || file == nullptr)
        return FromSqlite(sqlite3_errcode(db), db);
    // A journal left beside the database (one SQLite did not play back) goes with the first
    // write, made with it; every other write is of page 1 alone, without a journal.
    bool journal = Stands(std::string(file) + kJournalEnding);
    const bool syncFolder = journal || left == LeftJournal::MayComeBack;
    // SQLite's defensive setting, which the library's connections take, refuses to go without
    // a journal: lifted for these writes alone.
    int defensive = 1;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    int rc = Exec(db, "PRAGMA " + schema + ".synchronous=OFF");
    // A deferred transaction takes the write lock of this database only, whatever else is
    // attached to `db`.
    const std::string write = "BEGIN; PRAGMA " + schema + ".user_version=0; COMMIT;";
    for (int n = 0; n < writes && rc == SQLITE_OK; ++n, journal = false) {
        if (!journal) rc = Exec(db, "PRAGMA " + schema + ".journal_mode=OFF");
        if (rc == SQLITE_OK) rc = Exec(db, write);
    }
    int status = rc == SQLITE_OK ? kOk : FromSqlite(rc, db);
    if (status == kOk && syncFolder) status = SyncDirectoryOf(file);
    if (status == kOk && !SyncDatabaseFile(db, schema)) status = kDiskError;
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    Exec(db, "PRAGMA " + schema + ".journal_mode=" + journalMode);
    Exec(db, "PRAGMA " + schema + ".synchronous=" + synchronous);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
    return status;
}

}  // namespace isam::detail
