// Writes a copy of an SQLite database in UTF-16: the same schema and rows, another text
// encoding (which no attach to a UTF-8 database allows, so the rows are copied one by one).
//
//   ASSERT_TRUE(testsupport::CopyAsUtf16("dataz.ISD", "copy.ISD"));
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace testsupport {

// Rebuilds the source's tables and indexes in a new database, then copies the rows table by table
// through bound parameters, all in one transaction on the target. `ok` carries the first failure
// forward: later steps are skipped, while statements and connections are still released.
inline bool CopyAsUtf16(const std::string& from, const std::string& to) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open(to.c_str(), &target) == SQLITE_OK &&
              sqlite3_exec(target, "PRAGMA encoding='UTF-16le'; BEGIN", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
    std::vector<std::string> tables;
    sqlite3_stmt* schema = nullptr;
    // Descending type puts tables before indexes, which need their table to exist. The filters
    // leave out what SQLite makes by itself: automatic indexes, which have no sql, and
    // sqlite_sequence.
    ok = ok && sqlite3_prepare_v2(source,
                                  "SELECT name, sql FROM sqlite_schema WHERE sql NOT NULL AND "
                                  "name NOT LIKE 'sqlite_%' ORDER BY type DESC",
                                  -1, &schema, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(schema) == SQLITE_ROW) {
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        ok = sqlite3_exec(target, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        if (std::string(sql).rfind("CREATE TABLE", 0) == 0) {
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)));
        }
    }
    sqlite3_finalize(schema);
    tables.emplace_back("sqlite_sequence");  // last: in place of the counters the inserts set
    for (const std::string& table : tables) {
        if (table == "sqlite_sequence") {
            // The inserts into AUTOINCREMENT tables have already written counters here; without
            // the delete, the source's rows would be added beside them.
            ok = ok && sqlite3_exec(target, "DELETE FROM sqlite_sequence", nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
        }
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        ok = ok && sqlite3_prepare_v2(source, ("SELECT * FROM " + table).c_str(), -1, &read,
                                      nullptr) == SQLITE_OK;
        if (ok) {
            std::string insert = "INSERT INTO " + table + " VALUES(";
            // One placeholder for each column: three columns give "?,?,?".
            for (int c = 0; c < sqlite3_column_count(read); ++c) insert += c == 0 ? "?" : ",?";
            ok = sqlite3_prepare_v2(target, (insert + ")").c_str(), -1, &write, nullptr) ==
                 SQLITE_OK;
        }
        while (ok && sqlite3_step(read) == SQLITE_ROW) {
            // Columns count from 0 and parameters from 1. SQLite converts bound text to the
            // target's encoding.
            for (int c = 0; c < sqlite3_column_count(read); ++c)
                sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
            // The reset readies the statement for the next row, whose values replace every
            // binding.
            ok = sqlite3_step(write) == SQLITE_DONE && sqlite3_reset(write) == SQLITE_OK;
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
    // After a failure the COMMIT is skipped, and closing the target rolls the open transaction
    // back.
    ok = ok && sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(target);
    sqlite3_close(source);
    return ok;
}

}  // namespace testsupport
