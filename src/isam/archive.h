// One open archive: its database connection, its statements, read position and lock file.
//
// Statements run on a route: the archive's own connection, or - while a batch covers the
// archive's database file - the batch's host connection, on which the file is attached under
// a schema name (see batch_state.h). Every read and write of the archive goes through the
// route in use, so that inside a batch reads see the batch's writes and writes belong to it.
//
// The read position is kept as values, not as a pointer to a row: the field whose order it
// follows, and a place in that order - before the first record, after the last, or at a
// (folded key, insertion sequence) pair. A scan therefore goes on correctly after the record
// it stands on was deleted or had its key rewritten: the next read returns what follows the
// old place.
//
// Reads by next and previous fetch a few records ahead in one query (8, then doubling up to
// 256). The records read ahead are used only while
//  - no write, lock or unlock was made by this process since they were read;
//  - the database file's change counter, which every committed write of any process
//    increments, is unchanged (it is read again when a millisecond has passed since the last
//    look, so a scan does not pay a system call per record);
//  - at most a tenth of a second has passed since they were read.
// So a scan never returns data older than a millisecond against other processes' writes,
// and always sees this process's own writes and what another process wrote before
// releasing a lock. (Inside a batch no other process can write at all.)
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "isam/archive_files.h"
#include "isam/isam.h"
#include "isam/statement.h"

namespace isam::detail {

// Raised by every write, lock and unlock of this process: records read ahead before it are
// not used after it.
extern std::uint64_t gGeneration;

class Archive {
public:
    // Opens the archive NAME: kMissing when it does not exist.
    static int Open(const std::string& name, std::unique_ptr<Archive>& archive);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    int Get(int field, int op, const std::string& key, std::string& secondKey,
            std::string& recordId, Record& record);
    int Put(const std::string& recordId, const Record& record, int mode);
    int Delete(const std::string& recordId);
    int Bof(int field);
    int Lock(const std::string& recordId);
    int Unlock(const std::string& recordId);

    // Moves the archive's statements onto the batch's host connection, where its database
    // is the schema `schema` (the own connection itself when `host` is it); LeaveBatch moves
    // them back. Reads and writes prepare their statements on the host as they need them.
    void JoinBatch(sqlite3* host, const std::string& schema);
    void LeaveBatch();

    const std::string& name() const { return name_; }
    const std::string& dataPath() const { return dataPath_; }
    const FileId& file() const { return file_; }
    sqlite3* ownConnection() const { return own_.db; }

private:
    enum class Place { Unset, Start, Key, End };
    struct Cursor {
        int field = 0;
        Place place = Place::Unset;
        std::string key;       // folded key (the id for field 0)
        std::int64_t seq = 0;  // 0: before the records of `key`
    };
    struct Row {
        std::int64_t seq = 0;
        std::string id, key;
        Record record;
    };
    struct FieldStatements {
        Statement find, nextSame, nextOther, prevSame, prevOther, last, keyOfSeq;
    };
    // The statements of the archive on one connection, prepared when first used.
    struct Route {
        sqlite3* db = nullptr;
        std::string table;  // "main.records", or the batch's schema name and ".records"
        Statement insert, upsert, update, remove;
        std::vector<std::unique_ptr<FieldStatements>> fields;
    };
    struct ReadAhead {
        int field = -1;
        int direction = 0;
        std::vector<Row> rows;  // the first `count` hold records read ahead
        std::size_t count = 0;
        std::size_t head = 0;
        std::uint32_t changeCounter = 0;
        std::uint64_t generation = 0;
        std::chrono::steady_clock::time_point filled, checked;
        std::size_t nextSize = 0;
    };

    Archive(std::string name, FileId file, ArchiveMeta meta, sqlite3* db, int lockFd);
    void SetRoute(Route& route, sqlite3* db, const std::string& schema);
    int WriteStatements(Route& route);
    int Statements(int field, FieldStatements*& statements);
    bool ValidField(int field) const;
    int Find(int field, const std::string& key, std::string& secondKey, std::string& recordId,
             Record& record);
    int Step(int field, int direction, std::string& secondKey, std::string& recordId,
             Record& record);
    void MoveCursorTo(int field, int direction);
    bool ReadAheadUsable(int field, int direction);
    int Fill(int field, int direction);
    int FillFrom(sqlite3_stmt* stmt, std::size_t size);
    int ReadRow(sqlite3_stmt* stmt, bool withKey, Row& row) const;
    void SetSecondKey(int field, const std::string& recordId, const Record& record,
                      std::string& secondKey) const;
    bool ReadChangeCounter(std::uint32_t& counter) const;
    int BeforeWrite();
    int Write(Statement Route::*statement, const std::string& recordId, const Record& record);
    int AfterWrite(int rc);
    int CheckId(const std::string& recordId) const;
    void Forget() { readAhead_.count = readAhead_.head = readAhead_.nextSize = 0; }

    std::string name_;
    std::string dataPath_;
    FileId file_;
    ArchiveMeta meta_;
    Route own_;
    std::unique_ptr<Route> batchRoute_;
    Route* route_ = &own_;
    sqlite3_file* dataFile_ = nullptr;
    int lockFd_;
    std::string columns_;  // "seq,id,f1,...,fN"
    Cursor cursor_;
    Row found_;  // the record read by the last find, kept for its memory
    ReadAhead readAhead_;
};

}  // namespace isam::detail
