// Raw SQLite on the program's own archive files, for the report benchmarks: what a report
// must read at the least, as a careful engineer reads it: one read-only connection, each
// statement prepared once and kept, only the columns printed, one read transaction a report.
//
//   RawReader raw(dataDir, "2026", "AB");
//   RawQuery& lines = raw.Query("SELECT f5, f8 FROM main.records WHERE k13 >= ?1 AND k13 < ?2");
//   {
//       RawTransaction read(raw);
//       lines.Bind(1, "20260601").Bind(2, "20260701");
//       while (lines.Step()) total += lines.Cents(0);
//   }
//
// One read-only connection has the year's "iv", "ia", "ic", "pc", "sd", "sf" and "si" and the
// common "civa" attached under those names. It goes through the library's counting VFS, so
// that its transactions are counted as the program's are (isam/sync_count.h). Inside a
// database (isam/archive_files.h): the table `records`, with `seq`, `id`, a column fN per
// field and, for an indexed field N, its folded key kN, indexed.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "isam/archive_files.h"
#include "isam/sync_count.h"

namespace bench {

inline void RawFailure(sqlite3* db, const char* what) {
    std::fprintf(stderr, "raw SQLite: %s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
}

class RawQuery;

class RawReader {
public:
    RawReader(const QString& dataDir, const QString& year, const QString& company) {
        const QString prefix = dataDir + year + company;
        if (sqlite3_open_v2((prefix + QStringLiteral("iv.ISD")).toUtf8().constData(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            isam::detail::CountingVfs()) != SQLITE_OK)
            RawFailure(db_, "open");
        const std::string cache =
            "PRAGMA main.cache_size=-" + std::to_string(isam::detail::kCacheSizeKiB);
        sqlite3_exec(db_, cache.c_str(), nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db_, 5000);
        for (const char* suffix : {"ia", "ic", "pc", "sd", "sf", "si"})
            Attach(prefix + QString::fromLatin1(suffix) + QStringLiteral(".ISD"), suffix);
        Attach(dataDir + QStringLiteral("civa.ISD"), "civa");
    }
    ~RawReader();
    RawReader(const RawReader&) = delete;
    RawReader& operator=(const RawReader&) = delete;
    sqlite3* db() const { return db_; }
    // The statement of `sql`, prepared on its first use and kept (`sql` a string literal).
    RawQuery& Query(const char* sql);

private:
    void Attach(const QString& path, const char* name) {
        // The page cache that the library gives each archive's connection.
        const std::string sql = "ATTACH '" + path.toStdString() + "' AS " + name + "; PRAGMA " +
                                name + ".cache_size=-" +
                                std::to_string(isam::detail::kCacheSizeKiB);
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            RawFailure(db_, sql.c_str());
    }
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<RawQuery>> queries_;
};

class RawQuery {
public:
    RawQuery(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            RawFailure(db, sql);
    }
    ~RawQuery() { sqlite3_finalize(stmt_); }
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;

    // Binds a text (copied); the statement is reset first when it has stepped.
    RawQuery& Bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return Bind(index,
                    std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    RawQuery& Bind(int index, std::string_view text) {
        if (stepped_) Reset();
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // True on a row; false at the end, where the statement is reset (its read lock released).
    bool Step() {
        stepped_ = true;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) RawFailure(db_, sqlite3_sql(stmt_));
        Reset();
        return false;
    }
    void Reset() {
        sqlite3_reset(stmt_);
        stepped_ = false;
    }

    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text == nullptr ? std::string_view()
                               : std::string_view(text, static_cast<std::size_t>(
                                                            sqlite3_column_bytes(stmt_, column)));
    }
    int ColumnCount() const { return sqlite3_column_count(stmt_); }
    double Double(int column) const { return sqlite3_column_double(stmt_, column); }
    // An amount in cents, rounded half away from zero as the program rounds to the cent.
    std::int64_t Cents(int column) const { return std::llround(Double(column) * 100); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool stepped_ = false;
};

// One read transaction over every database the statements inside it read: BEGIN on
// construction, COMMIT (every statement reset) at the end.
class RawTransaction {
public:
    explicit RawTransaction(RawReader& raw) : raw_(raw) {
        if (sqlite3_exec(raw_.db(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            RawFailure(raw_.db(), "BEGIN");
    }
    ~RawTransaction() {
        if (sqlite3_exec(raw_.db(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            RawFailure(raw_.db(), "COMMIT");
    }
    RawTransaction(const RawTransaction&) = delete;
    RawTransaction& operator=(const RawTransaction&) = delete;

private:
    RawReader& raw_;
};

inline RawReader::~RawReader() {
    queries_.clear();
    sqlite3_close_v2(db_);
}

inline RawQuery& RawReader::Query(const char* sql) {
    std::unique_ptr<RawQuery>& query = queries_[sql];
    if (!query) query = std::make_unique<RawQuery>(db_, sql);
    return *query;
}

}  // namespace bench
