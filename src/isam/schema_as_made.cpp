#include "isam/schema_as_made.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "isam/isam.h"
#include "isam/not_as_made.h"
#include "isam/statement.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

// One row of a schema table.
struct SchemaRow {
    std::string type, name, table, sql;
    bool operator==(const SchemaRow&) const = default;
};
using SchemaRows = std::vector<SchemaRow>;

constexpr const char* kRowsSql =
    "SELECT type, name, tbl_name, sql FROM main.sqlite_schema ORDER BY name";

int ReadRows(sqlite3* db, SchemaRows& rows) {
    Statement list;
    int rc = list.Prepare(db, kRowsSql);
    if (rc != SQLITE_OK) return FromSqlite(rc, db);
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = list.get();
        rows.push_back({std::string(ColumnText(row, 0)), std::string(ColumnText(row, 1)),
                        std::string(ColumnText(row, 2)), std::string(ColumnText(row, 3))});
    }
    return rc == SQLITE_DONE ? kOk : FromSqlite(rc, db);
}

// The rows of the schema of `db`'s main database and its schema cookie, in one read
// transaction: a connection whose schema is not loaded loads it at the prepare, in a
// transaction of its own when none is open, so the transaction is begun first by a read that
// needs no schema (the cookie) and held while the schema loads and its rows are read. On a
// shared folder each transaction is a round trip: an open costs the one that reading the
// schema costs anyway.
int ReadSchemaRows(sqlite3* db, SchemaRows& rows, std::uint32_t& cookie) {
    const bool begun = sqlite3_get_autocommit(db) != 0 &&
                       sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    int status = kOk;
    {
        Statement version;
        int rc = version.Prepare(db, "PRAGMA main.schema_version");
        if (rc == SQLITE_OK) rc = sqlite3_step(version.get());
        if (rc == SQLITE_ROW)
            cookie = static_cast<std::uint32_t>(sqlite3_column_int64(version.get(), 0));
        else
            status = FromSqlite(rc, db);
    }
    if (status == kOk) status = ReadRows(db, rows);
    if (begun && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}

// The rows a create of the layout makes, found by running its statements on a database in
// memory once per layout: the text of each statement as SQLite keeps it, and the objects
// SQLite makes beside them.
const SchemaRows* MadeRows(const ArchiveMeta& meta, int& status) {
    static std::mutex mutex;
    static std::map<std::string, SchemaRows> made;  // by the create's statements
    const std::string sql = SchemaSql(meta);
    std::lock_guard lock(mutex);
    if (const auto it = made.find(sql); it != made.end()) return &it->second;
    sqlite3* reference = nullptr;
    int rc = sqlite3_open_v2(":memory:", &reference, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(reference, sql.c_str(), nullptr, nullptr, nullptr);
    SchemaRows rows;
    status = rc == SQLITE_OK        ? ReadRows(reference, rows)
             : reference == nullptr ? static_cast<int>(kOutOfMemory)
                                    : FromSqlite(rc, reference);
    sqlite3_close_v2(reference);
    if (status != kOk) return nullptr;
    return &made.emplace(sql, std::move(rows)).first->second;
}

const SchemaRow* Named(const SchemaRows& rows, const std::string& name) {
    for (const SchemaRow& row : rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

NotAsMade::Kind KindOf(const std::string& type) {
    if (type == "index") return NotAsMade::Kind::Index;
    if (type == "view") return NotAsMade::Kind::View;
    if (type == "trigger") return NotAsMade::Kind::Trigger;
    return NotAsMade::Kind::Table;
}

}  // namespace

bool SchemaCookieOnDisk(sqlite3* db, std::uint32_t& cookie) {
    // Offset 40 of the database header, a big-endian 32-bit number.
    unsigned char bytes[4];
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr ||
        file->pMethods->xRead(file, bytes, sizeof bytes, 40) != SQLITE_OK)
        return false;
    cookie = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
             std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
    return true;
}

int SchemaAsMade(sqlite3* db, const ArchiveMeta& meta, const std::string& archive,
                 std::uint32_t* cookie) {
    int status = kOk;
    const SchemaRows* made = MadeRows(meta, status);
    if (made == nullptr) return status;
    SchemaRows found;
    std::uint32_t read = 0;
    status = ReadSchemaRows(db, found, read);
    if (cookie != nullptr) *cookie = read;
    if (status != kOk) return status;
    using How = NotAsMade::How;
    std::optional<NotAsMade> foreign, changed, missing;
    const auto note = [&](std::optional<NotAsMade>& first, const SchemaRow& row, How how) {
        if (!first) first = NotAsMade{KindOf(row.type), how, row.name, archive};
    };
    for (const SchemaRow& row : found) {
        const SchemaRow* own = Named(*made, row.name);
        if (own == nullptr || own->type != row.type)
            note(foreign, row, How::Foreign);
        else if (!(*own == row))
            note(changed, row, How::Changed);
    }
    for (const SchemaRow& own : *made) {
        const SchemaRow* there = Named(found, own.name);
        if (there == nullptr || there->type != own.type) note(missing, own, How::Missing);
    }
    const std::optional<NotAsMade>& first = foreign ? foreign : changed ? changed : missing;
    if (!first) return kOk;
    NoteNotAsMade(*first);
    return kNotAsMade;
}

}  // namespace isam::detail
