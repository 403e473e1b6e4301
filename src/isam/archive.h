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
// Next and previous step one statement for as long as nothing disturbs the scan: the record
// read is the statement's current row, and the key of the place is looked up (by the
// record's sequence) only when the statement is settled (scan_keeper.h says when). The next read after that seeks the place
// again. While the statement steps no process can commit to the database, so a scan never
// returns data older than the read; and every write, lock and unlock of this process settles
// it first, so a scan sees this process's own writes and what another process wrote before
// releasing a lock.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "isam/archive_files.h"
#include "isam/isam.h"
#include "isam/row_read.h"
#include "isam/scan_keeper.h"
#include "isam/statement.h"

namespace isam::detail {

class Archive final : public KeptScan {
public:
    // An archive on the connection `db` to its database, with its lock file `lockFd` whose open
    // marker is held (archive_open.h opens one).
    Archive(std::string name, FileId file, ArchiveMeta meta, sqlite3* db, int lockFd);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // `fields` null reads every field; otherwise only those it numbers (VmxGetFields), and
    // of the records within `filter` when it is given.
    int Get(int field, int op, const std::string& key, std::string& secondKey,
            std::string& recordId, Record& record, const std::vector<int>* fields = nullptr,
            const KeyFilter* filter = nullptr);
    // The same handing the record found to `reader` (VmxReadRow). `ids` false, with `fields`:
    // the reader never asks for the record's id, which the read then leaves out (Row::Id()
    // answers "" unless the read is in the id's order).
    int Read(int field, int op, const std::string& key, const std::vector<int>* fields,
             const KeyFilter* filter, RowReader& reader, bool ids = true);
    // A read's field, fields and filter checked and looked up once, for the next reads of a
    // scan (isam/row_steps.h): kept until the archive's statements move to another connection.
    struct Resolved;
    // `last` (null: none): the last key of the scan's own range, every key that begins with it
    // inside (as a KeyFilter's `high`). A read kept to a filter then stops at the first key
    // past it instead of passing over every record beyond that the filter tests.
    int Resolve(int field, const std::vector<int>* fields, const KeyFilter* filter, bool ids,
                const std::string* last, Resolved& resolved);
    // Whether `resolved` still names the archive's statements.
    bool StillResolved(const Resolved& resolved) const;
    // The next record in the resolved read's order, as Read with op 2 reads it.
    int StepResolved(const Resolved& resolved, RowReader& reader);
    // VmxCount.
    int Count(const KeyFilter& range, std::int64_t limit, std::int64_t& count);
    // VmxCountReaches.
    int CountReaches(const KeyFilter& range, std::int64_t count, bool& reaches);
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

    // The scan's stepping statement: SettleScan keeps its place and resets it; ScanIdle tells
    // the keeper whether the scan was driven since its last look.
    void SettleScan() override;
    bool ScanIdle() override;

    // Held reads (isam/read_transaction.h): while HoldReads is in force, the reads of the
    // archive's own connection run in one read transaction, begun at the first read and ended
    // by EndHeldRead - at the release of the last hold, or before this process writes, locks,
    // unlocks or opens a batch (SettleScans). The keeper leaves a held scan stepping.
    // Kept warm after its last handle closed (warm_connections.h): Park lets go of the lock
    // file and answers whether the connection can be kept - on its own route, with no read or
    // statement in progress; Resume takes it up again for a new handle, with the lock file
    // `lockFd` whose open marker is held, in the state of a fresh open.
    bool Park();
    void Resume(int lockFd);
    // Whether a write (an add, a rewrite or a delete) was asked of it since it was opened or
    // resumed.
    bool wrote() const { return wrote_; }
    // The bytes of its page cache, and their release (the connection and its statements stay;
    // the pages are read again when needed).
    std::int64_t CacheBytes() const;
    void ReleaseCache();

    void HoldReads();
    void ReleaseReads();
    void EndHeldRead() override;
    bool holdingRead() const { return holdingRead_; }

    const std::string& name() const { return name_; }
    const std::string& dataPath() const { return dataPath_; }
    const FileId& file() const override { return file_; }
    const ArchiveMeta& meta() const { return meta_; }
    sqlite3* ownConnection() const { return own_.db; }

    // kOk when the database's schema is the one a create of the layout makes (schema_as_made.h),
    // else kNotAsMade, noted for the archive. A connection taken up again (Resume) whose file
    // holds the schema cookie under which its schema was found as made answers kOk without
    // reading it again: every change of the schema, by any program, changes the cookie.
    int CheckSchema();
    // The schema of a new connection found as made under `cookie` (read at the connection's
    // first read, archive_open.cpp): CheckSchema reads it no more while the file holds that
    // cookie.
    void SchemaFoundAsMade(std::uint32_t cookie) {
        schemaCookie_ = cookie;
        schemaAsMade_ = true;
    }

private:
    enum class Place { Unset, Start, Key, End };
    struct FieldStatements;
    // A KeyFilter's bounds as its statements take them: folded and cut as the index keeps
    // its keys. A key is within the upper bound when its head of the bound's length is not
    // after it: when it comes before `highEnd`, the least text after every text that begins
    // with the bound (in SQLite's byte order), empty when there is none.
    struct Bounds {
        bool hasLow = false, hasHigh = false;
        std::string low, high, highEnd;
        // The read's own index keys before which a scan kept to a filter stops (the end of
        // its range's last key); empty: none, it reads on to the index's end.
        std::string end;
        bool operator==(const Bounds&) const = default;
    };
    // A scan kept to a filter that stopped at its range's end stands where it stopped, short
    // of the record that the same scan without the end goes on to: the first beyond the end
    // within the filter. A next read first steps there (CatchUp), as the scan without the end
    // would have left the place, so that only a read after the scan pays for the pass.
    struct Ahead {
        FieldStatements* statements = nullptr;  // on the route in use; null: not ahead
        Bounds bounds;                          // the filter's, without the end
    };
    struct Cursor {
        int field = 0;
        Place place = Place::Unset;
        std::string key;          // folded key (the id for field 0)
        std::int64_t seq = 0;     // 0: before the records of `key`
        bool keyPending = false;  // the key is that of the scan statement's current row
        Ahead ahead = {};
    };
    // The statements of reads in one field's order that read one set of fields.
    struct FieldStatements {
        // Prepared at their first use (LazyStatement), on the route they belong to.
        LazyStatement find, first, nextSame, nextOther, prevSame, prevOther, last, keyOfSeq;
        RowColumns row;
        int filterField = -1;  // the field of the KeyFilter they take (?3 to ?5); -1 none
    };
    // The statements of the archive on one connection, prepared when first used.
    struct Route {
        sqlite3* db = nullptr;
        std::string table;  // "main.records", or the batch's schema name and ".records"
        Statement insert, upsert, update, remove;
        std::vector<std::unique_ptr<FieldStatements>> fields;  // every field, by field read in
        // Some fields, by field read in, the sorted set of the fields read, the filter's
        // field (-1: none) and whether the ids are read.
        std::map<std::tuple<int, std::vector<int>, int, bool>, std::unique_ptr<FieldStatements>>
            someFields;
        std::map<std::pair<int, int>, Statement> counts;  // by field and kind of count
    };
    struct Scan {
        sqlite3_stmt* stmt = nullptr;  // stepping; null when settled
        FieldStatements* statements = nullptr;  // those stmt is one of
        int field = -1;
        int direction = 0;
        bool sameKey = false;  // on the records of the cursor's key; then on the keys beyond
        Bounds bounds;         // the filter's and the end's, when the statements take one
        std::uint64_t boundsSerial = 0;  // the Resolved they are of (its serial), 0: none
        std::uint64_t steps = 0, stepsSeen = 0;
        std::chrono::steady_clock::time_point started;
    };

    // kOk when a read of `field`, `fields` and `filter` names fields of the archive's.
    int CheckRead(int field, const std::vector<int>* fields, const KeyFilter* filter) const;
    void SetRoute(Route& route, sqlite3* db, const std::string& schema);
    int WriteStatements(Route& route);
    int Statements(int field, FieldStatements*& statements);
    int Statements(int field, const std::vector<int>& fields, int filterField, bool ids,
                   FieldStatements*& statements);
    // The statements of a read of `fields` (null: every field), checked by CheckRead.
    int StatementsOf(int field, const std::vector<int>* fields, const KeyFilter* filter, bool ids,
                     FieldStatements*& statements);
    // `ids` false: NULL in the id's column (a read in another order than the id's).
    int Prepare(int field, std::vector<int> columns, bool whole, int filterField, bool ids,
                std::unique_ptr<FieldStatements>& prepared);
    // The bounds of `filter`, worked out again only when a read names another filter than the
    // one before (a scan names the same at every step).
    const Bounds& BoundsOf(const KeyFilter& filter);
    // `text` as `field`'s index keeps it (folded, cut to its length); the id as it is.
    std::string KeyOf(int field, const std::string& text) const;
    void BindBounds(sqlite3_stmt* stmt, const FieldStatements& statements, const Bounds& bounds) const;
    // The end (?5) of the forward statements (first, nextSame, nextOther) when they take a
    // filter.
    static void BindEnd(sqlite3_stmt* stmt, const FieldStatements& statements,
                        const Bounds& bounds);
    bool ValidField(int field) const;
    // The count of `kind` (archive_read.cpp) over the keys of `field` within `bounds`, `limit`
    // bound as its third parameter.
    int CountKeys(int field, const Bounds& bounds, int kind, std::int64_t limit,
                  std::int64_t& count);
    // `statement` prepared on the route in use: kOk, or the failed prepare's status.
    int Ready(LazyStatement& statement);
    int Find(FieldStatements& statements, const Bounds& bounds, int field, const std::string& key,
             RowReader& reader);
    // `serial`: a Resolved's whose bounds `bounds` are (0: none), which a scan started with
    // them tells without comparing them.
    int Step(FieldStatements& statements, const Bounds& bounds, int field, int direction,
             RowReader& reader, std::uint64_t serial = 0);
    void MoveCursorTo(int field, int direction);
    // Steps an ahead cursor to the record it is short of (Ahead); kOk, or the failed read's
    // status.
    int CatchUp();
    // CatchUp before the statements move to another connection.
    void CatchUpBeforeMove();
    int StartScan(FieldStatements& statements, const Bounds& bounds, int field, int direction,
                  std::uint64_t serial);
    void EndScan(int status);
    void ReadCursorKey();
    int BeforeWrite();
    int Write(Statement Route::*statement, const std::string& recordId, const Record& record);
    int AfterWrite(int rc);
    int CheckId(const std::string& recordId) const;
    void BeginHeldRead();

    std::string name_;
    std::string dataPath_;
    FileId file_;
    ArchiveMeta meta_;
    Route own_;
    std::unique_ptr<Route> batchRoute_;
    Route* route_ = &own_;
    int lockFd_;
    // The schema cookie under which the own connection last found the schema as made, and
    // whether it did.
    std::uint32_t schemaCookie_ = 0;
    bool schemaAsMade_ = false;
    // The last list of fields a read named and the statements it resolved to (on route_).
    std::vector<int> lastFields_;
    int lastFieldsField_ = -1;
    int lastFieldsFilter_ = -1;
    bool lastFieldsIds_ = true;
    FieldStatements* lastFieldsStatements_ = nullptr;
    KeyFilter lastFilter_;
    Bounds lastBounds_;
    Cursor cursor_;
    Scan scan_;
    int readHolds_ = 0;
    bool holdingRead_ = false;  // the own connection is in the held read transaction
    bool wrote_ = false;  // a write was asked of it since it was opened or resumed
    Statement beginRead_, endRead_;  // the held read's BEGIN and COMMIT, prepared once
    // Counts the moves of the statements to another connection (a batch's, and back).
    std::uint64_t routeMoves_ = 0;
    std::uint64_t resolves_ = 0;  // the serial of the last Resolve
};

struct Archive::Resolved {
    FieldStatements* statements = nullptr;
    Bounds bounds;
    int field = 0;
    std::uint64_t routeMoves = 0;
    std::uint64_t serial = 0;  // this resolve's among the archive's, from 1
};

}  // namespace isam::detail
