// One open archive: its database connection, prepared statements, read position and lock file.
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

    // Batch scope: writes between BeginBatch and EndBatch form one transaction. Scopes nest;
    // the outermost one commits, and a scope ended without commit rolls the whole batch back.
    int BeginBatch();
    int EndBatch(bool commit);

    const std::string& name() const { return name_; }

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

    Archive(std::string name, ArchiveMeta meta, sqlite3* db, int lockFd);
    int PrepareWrites();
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
    int Write(Statement& statement, const std::string& recordId, const Record& record);
    int CheckId(const std::string& recordId) const;
    int AfterWriteFailure(int status);
    void Forget() { readAhead_.count = readAhead_.head = readAhead_.nextSize = 0; }

    std::string name_;
    ArchiveMeta meta_;
    sqlite3* db_;
    sqlite3_file* file_ = nullptr;
    int lockFd_;
    std::string columns_;  // "seq,id,f1,...,fN"
    Statement insert_, upsert_, update_, delete_;
    std::vector<std::unique_ptr<FieldStatements>> fieldStatements_;
    Cursor cursor_;
    Row found_;  // the record read by the last find, kept for its memory
    ReadAhead readAhead_;
    int batchDepth_ = 0;
    int batchStatus_ = kOk;  // first failure inside the current batch
};

}  // namespace isam::detail
