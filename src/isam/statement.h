// A prepared SQLite statement owned by one archive connection, and a guard that resets it
// after use so that no read lock stays behind between calls.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <utility>

namespace isam::detail {

// The text of a column of the row a statement stands on, valid until the statement steps or
// is reset; empty for NULL. The text is asked for first and its length after, as SQLite
// documents, so that the length counts the bytes of the text handed out.
inline std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares `sql` for reuse; returns the SQLite result code.
    int Prepare(sqlite3* db, const std::string& sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    bool ready() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A statement prepared at its first use from the text it was given: of the statements an
// archive keeps for each order, a read uses the few it needs.
class LazyStatement {
public:
    void Set(std::string sql) { sql_ = std::move(sql); }
    // Prepares the statement on `db` unless it is; the SQLite result code.
    int Ready(sqlite3* db) { return statement_.ready() ? SQLITE_OK : statement_.Prepare(db, sql_); }
    sqlite3_stmt* get() const { return statement_.get(); }

private:
    std::string sql_;
    Statement statement_;
};

class ResetGuard {
public:
    explicit ResetGuard(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetGuard() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace isam::detail
