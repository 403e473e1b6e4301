// The indexed-file library: every archive of the program is kept through these calls.
//
// An archive named NAME is three files:
//   NAME.ISD  an SQLite database holding the records and their indexes
//   NAME.ISM  a small text file: the id length and the layout string
//   NAME.ISF  the lock file on which record locks are taken
// Copying, deleting or zipping the three files copies, deletes or saves the archive.
// A create writes NAME.ISM last (as NAME.ISM-new, then renamed): files of NAME without
// NAME.ISM, whose database holds no record, are a create that did not finish - the archive is
// missing (open answers kMissing) and the next create finishes the job. Without NAME.ISD the
// archive is missing too (open answers kMissing); a create then answers kDuplicate while
// NAME.ISM is there, so an archive that lost its database is never made again empty. While
// a write is under way NAME.ISD-journal exists; while a batch commits, NAME.ISD-mjNNNNNN9NN
// beside its first archive's database (see Batch). What a killed writer leaves is cleared on
// the next open, also when several processes open its archives at the same instant: each
// open answers kOk and none of those files stays behind. A replacement of archives left
// unfinished in the archive's folder is finished by the open first (archive_replace.h); one
// that another process is making is waited for, also when it has the archive's files aside
// (the open does not answer kMissing or kBadArchive for them). The files a batch leaves are
// found by their names in the archive's folder, whatever path the process that left them
// gave it (settling_names.h).
//
// Layout string: the record's fields in order, separated by commas:
//   "$" text, "#" double, "%" 16-bit integer, "&" 32-bit integer;
//   a prefix "x"/"X" with a number N makes the field an index on its first N characters;
//   a prefix "A" with a number N makes the field a fixed array of N elements.
//   A run of type characters without commas ("#############") is that many fields.
// Fields are numbered from 1 in layout order; field 0 is the record id.
//
// Order: field 0 orders by the id's bytes; an indexed field by its first N characters,
// case-folded, with equal keys in insertion order.
//
// Inside NAME.ISD (readable with the sqlite3 shell): the table `records` with `seq` (insertion
// order), `id`, one column `f1`..`fN` per field (an array as a JSON array in one text column)
// and, for each indexed field N, `kN` holding its folded key, indexed.
//
// Durability: every write outside a batch is one transaction, and a batch is one transaction
// (rollback journal, synchronous=EXTRA: the data, the journal and the journal's removal in its
// folder are synced before the call answers; a batch over several archives commits through a
// super-journal whose removal, synced in its folder, is the commit point). When a write or a
// Batch::Commit() answers kOk it survives a crash, a kill or a power cut at any later instant;
// a failure or a crash at any instant leaves no half-written record and no half of a batch.
// The answer of a commit that fails is what the disk holds: once its commit point is passed
// (the super-journal, or the one journal of a batch over one archive, removed), a failure that
// SQLite reports - that removal answering an error though it happened, the sync of its folder
// failing - still answers kOk, the batch being whole on disk (the folder's sync is tried again);
// before it, the batch is rolled back and the failure answered.
//
// Busy: a call that needs a database that another process holds (its write, its batch, its
// commit) waits for it up to BusyWait() - 10 seconds unless set - or while a WaitBudget scope
// (isam/wait_budget.h) has waiting left when that ends first, then answers kBusy, having
// written nothing; isam/busy_archive.h names the archive held. A batch whose writer holds its
// locks is alive, however long it stands (isam/live_writer.h): only a call that needs one of
// its archives waits for it, and nothing of it is settled. The program waits for record locks
// with the same limit.
// isam/sync_count.h counts the syncs that a piece of work costs; isam/fault_hook.h makes a
// chosen write call fail, for tests.
//
// No Qt here: texts are UTF-8 std::string.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace isam {

// The most bytes the library ever writes into an archive's layout file (a layout string is a
// few hundred bytes; a larger NAME.ISM is no layout of the library's and is refused), and into
// its lock file (none: locks are taken on bytes that are never written).
inline constexpr long long kMaxMetaSize = 64 * 1024;
inline constexpr long long kMaxLockFileSize = 0;

// Statuses answered by every call.
enum Status : int {
    kOk = 0,
    kNotFound = 1,   // find missed, scan past either end, delete of a missing id, lock held
    kDuplicate = 2,  // add (mode 1) of an id that exists; create of an existing archive
    kDiskFull = 11,
    kOutOfMemory = 12,
    kMissing = 13,  // open or kill of an archive that does not exist (open: no NAME.ISD)
    kDiskError = 14,
    kTooManyFiles = 18,
    kBadHandle = 20,        // handle not open
    kBadLayout = 21,        // layout string that does not parse
    kBadField = 22,         // field number that is not the id or an indexed field
    kBadRecord = 23,        // record with the wrong number or types of fields
    kBadOperation = 24,     // unknown read operation or write mode
    kNoCurrent = 25,        // mode 2 rewrite of an id that is not stored
    kBusy = 26,             // another process held the database past BusyWait();
                            // kill or rebuild of an archive that a handle has open
    kBadArchive = 27,       // the files exist but are not a readable archive
    kBadId = 28,            // empty record id, or longer than the archive's id length
    kFailed = 29,           // any other failure; the commit of a batch an inner scope of which
                            // ended without Commit()
    kOutsideBatch = 30,     // a write, or a nested Batch, on an archive the open batch does not
                            // cover (the open batch fails as well)
    kTooManyArchives = 31,  // a batch over more archives than one SQLite connection can attach
    kLink = 32,             // a file a replacement would rename or write, or one beside it, is a
                            // symbolic link
    kBadMarker = 33,        // the folder's replacement marker names a file that is not one of its
                            // archives' (archive_replace.h): nothing was renamed or removed
    kFileInTheWay = 34,     // a file of the archive or beside it (its database, layout file,
                            // journal, super-journal or lock file; a file a replacement copies)
                            // is a link, has a second name, is a pipe, a folder or a device,
                            // or is larger than a real one: nothing was read or written through
                            // it (file_in_the_way.h; LastFileInTheWay names it)
    kTextTooLong = 35,      // a write of an indexed text longer than its index, which the
                            // check of an archive refuses too (FieldBeyondIndex names the
                            // field): nothing written
    kNotAsMade = 36,        // an open, or the check of an archive from outside, of an archive
                            // whose database holds an object the library does not make there
                            // (a trigger, a view, an index, a table), or holds one of its own
                            // made otherwise or not at all (schema_as_made.h;
                            // LastNotAsMade, not_as_made.h, names it): the archive is not used
                            // and nothing is written; RebuildArchive makes it anew, its records
                            // kept
};

// One field of a record. Arrays ("A" prefix) travel as vectors of their element type.
using Value = std::variant<std::string, double, std::int16_t, std::int32_t,
                           std::vector<std::string>, std::vector<double>,
                           std::vector<std::int16_t>, std::vector<std::int32_t>>;
using Record = std::vector<Value>;

// A parsed layout string, for the record codecs and tools.
enum class FieldType { Text, Double, Int16, Int32 };
struct FieldSpec {
    FieldType type = FieldType::Text;
    int indexLength = 0;  // > 0 for an indexed field
    int arrayLength = 0;  // > 0 for an array field
    bool operator==(const FieldSpec&) const = default;
};
// Parses a layout string; returns false (and leaves fields empty) when it does not parse.
bool ParseLayout(const std::string& layout, std::vector<FieldSpec>& fields);

// The case folding of index keys: A-Z and the accented Latin capitals to lower case.
std::string FoldKey(const std::string& text);

// The one rule of an indexed text's length: an index keeps every character of its field, so a
// text of more characters than its index (counted as the index counts them, a byte that is not
// UTF-8 as one) is never written - VmxPut answers kTextTooLong - and an archive holding one is
// refused by its check (CheckArchiveLayout: RecordVisitor::Fault::WrongLength).
// The first field of `record` (numbered from 1) whose text is longer than its index in
// `fields`, or 0 when every indexed text is within its index.
int FieldBeyondIndex(const std::vector<FieldSpec>& fields, const Record& record);

// How long a call waits for another process that holds a database before answering kBusy;
// a change applies at once to every connection, open ones included.
std::chrono::milliseconds BusyWait();
void SetBusyWait(std::chrono::milliseconds wait);

// The connections kept warm after their close give their pages back; they keep their
// prepared statements and read the pages again when next needed. For a read that passes over
// a whole large archive (a year's register read whole): the session has turned to other work,
// and the pages kept for the reports before would otherwise stay beside the ones it reads.
void ReleaseKeptPages();

// A batch: the writes on one or more archives made while it is open form one transaction.
//
//     isam::Batch batch({counters, vatLines, documentLines, deadlines});
//     ... VmxPut / VmxDelete on those handles ...
//     const int status = batch.Commit();  // all of them durable, or (status != kOk) none
//
// - Every write made while the batch is open on an archive it covers belongs to it, through
//   whichever handle it is made (the batch covers archives, named by their handles). Reads of
//   those archives see the batch's writes. Commit() makes all of them durable at once; a batch
//   ended without Commit() rolls all of them back, and so does a failed write inside it (any
//   status but kOk and the answers that change nothing: kNotFound, kDuplicate, kNoCurrent) -
//   every later write then answers that first failure without writing, and Commit() answers it
//   too, after the rollback.
// - Atomic across a crash, a kill or a power cut at any instant: the archives' databases are
//   attached to one SQLite connection, whose commit of several databases goes through a
//   super-journal. A killed batch's journals are rolled back when the archives are next opened
//   (or read by any process); nothing of a batch stays on disk after it ends. Each archive the
//   batch wrote is then written once more, with nothing but SQLite's change counter, so that
//   the batch's files, copied from the folder during the commit and put back later, find no
//   archive they fit (journal_state.h): a committed batch's before Commit() answers, synced.
// - At most MaxArchivesPerBatch() archives (11 with Debian's SQLite: the main database and
//   its 10 attached ones): more answer kTooManyArchives.
// - One batch is open per process at a time. A Batch made while one is open is a nested scope:
//   over archives that the open batch all covers it joins it (its Commit() does not commit; the
//   outermost does; ended without Commit() it makes the whole batch fail). Over any other
//   archive it is refused with kOutsideBatch, and so is any write on an archive the open batch
//   does not cover: nothing is ever committed beside an open batch, and the open batch fails.
//   Reads, locks and unlocks of any archive go on as usual.
// - While a batch is open, other processes' writes to its archives wait for it (kBusy after
//   BusyWait()), and so does the batch's start for their writes. VmxKill of an archive of the
//   open batch answers kBusy. Closing a handle leaves the batch's writes in the batch.
// - status() is kOk when the batch was opened (or joined), else why it was not: kBadHandle,
//   kOutsideBatch, kTooManyArchives, kBusy, kBadArchive or a disk status; failedHandle() is
//   then the handle whose archive made it fail (not open, not an archive of the open batch,
//   a database that cannot be attached or written), or 0 when no one archive did (kBusy:
//   another process held one of them past the wait). Commit() of a batch that was not opened
//   answers status().
class Batch {
public:
    explicit Batch(std::int32_t handle);
    explicit Batch(std::initializer_list<std::int32_t> handles);
    explicit Batch(const std::vector<std::int32_t>& handles);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    int Commit();
    int status() const { return status_; }
    std::int32_t failedHandle() const { return failedHandle_; }

private:
    void Begin(const std::int32_t* handles, std::size_t count);
    int status_ = kOk;
    std::int32_t failedHandle_ = 0;
    bool open_ = false;
};

// The largest number of archives one batch can cover.
int MaxArchivesPerBatch();

// Copies the three files of an archive to a new name (the target must not exist). kMissing only
// when the source does not exist; a failure of the target's files is a failed write.
int CopyArchive(const std::string& source, const std::string& target);
// Rebuilds an archive: copies its records into a fresh archive and swaps the files. The fresh
// archive holds what a create of its layout makes and nothing else: an archive refused as not
// as made (kNotAsMade) opens again, its records whole.
// The archive must not be open on any handle of any process (kBusy otherwise).
int RebuildArchive(const std::string& name);
// PRAGMA integrity_check on the archive's database: kOk when it passes.
int CheckArchive(const std::string& name);
// The visitor of an archive's records for the check of an archive from outside: the rules of
// the program that keeps the archive, which the library does not know, see each record's
// values as a read would give them.
class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;
    // Each record, in insertion order: its id and its fields (field N at record[N - 1]).
    // false refuses the archive.
    virtual bool Visit(std::string_view id, const Record& record) = 0;
    // A value of a record that the library never writes: the archive is refused, the visitor
    // told which record (`id` as stored), which field (0: the id) and the value as stored (a
    // text's bytes, or SQLite's text of another value).
    enum class Fault {
        NotUtf8,       // a text, or the id, not valid UTF-8
        NotOfItsType,  // a value not of its field's type (an array not of its length)
        WrongLength,   // an id empty or longer than the id length; an indexed text longer than
                       // its index
    };
    virtual void NotAsWritten(std::string_view id, int field, Fault fault,
                              std::string_view value) = 0;
};

// The check of an archive that comes from outside (a restore's staged archive), as the
// library's own reads, writes and rebuild would meet it: CheckArchive; the archive has this id
// length and layout (its layout file says so), its database holds exactly the table and key
// indexes of that layout and nothing else (else kNotAsMade, as its open answers); its text
// encoding is UTF-8; and it holds only
// records as the library writes them - ids within the id length, each value of its field's
// type (an array of its number of elements), every text valid UTF-8, an indexed field within
// its index's length and its stored key the one the library derives from it, the insertion
// counter within range - and, with `visitor`, every record visited and kept by it. The files
// are read with plain reads: an error of the disk answers its status.
// kBadArchive when it does not (kNotAsMade for its schema); kBadLayout when `layout` does not
// parse.
int CheckArchiveLayout(const std::string& name, int idLength, const std::string& layout,
                       RecordVisitor* visitor = nullptr);

// A range of keys of one index that a read keeps to (VmxGetFields below).
struct KeyFilter {
    int field = 0;
    std::string low;
    std::string high;
    bool operator==(const KeyFilter&) const = default;
};

// Whether VmxCreate would make the archive `name` now: kOk when nothing stands at NAME.ISD,
// NAME.ISM and NAME.ISF but what a create that did not finish left, kDuplicate when anything
// else does - the one rule VmxCreate judges by (archive_files.h, NothingInTheWay) - or the
// failure of the archive's folder. Writes nothing.
int Creatable(const std::string& name);

}  // namespace isam

// The archive calls, arguments in the program's order. Values read back are references.
// Makes each file only where nothing stands at its name (O_EXCL, in the archive's folder):
// kDuplicate when the archive exists or anything else stands at NAME.ISM, NAME.ISD or NAME.ISF
// (a link, one leading nowhere too, a pipe, a folder, a device, a file with a second name, a
// database holding records or without its lock file), all left exactly as they are - only
// what a create that did not finish left is taken back; kBusy while another process creates
// the same archive; kFileInTheWay (isam::LastFileInTheWay names it) when what stands at a name
// the create clears or writes (a journal or layout file a create that did not finish left) is
// no file it can remove (a folder).
int VmxCreate(const std::string& name, int idLength, int reserved1, int reserved2, int reserved3,
              const std::string& layout);
// mode and password are not used (archives are not encrypted). Opening onto a handle that
// already holds the same archive closes that handle first. kMissing when the archive does not
// exist, its database file is missing or its create did not finish - answered from one stat
// call, so that probing for many archives is cheap; kBadArchive when its files are not a
// readable archive. A failed open writes nothing (it makes at most the empty lock file
// NAME.ISF, when that was missing) and sets `handle` to 0 (unless it holds another archive,
// which stays open). kNotAsMade (isam::LastNotAsMade names it) for an archive whose database
// is not as a create of its layout makes it (schema_as_made.h): it is not opened.
int VmxOpen(const std::string& name, int reserved1, int mode, std::int32_t& handle,
            const std::string& password);
// kBadHandle when the handle is not open; kOk for handle 0 (an open that failed: nothing
// to close).
int VmxClose(std::int32_t handle);
// op 0 exact find, 1 find, 2 next, 4 previous; field 0 the id, N the N-th (indexed) field.
// A find matches the whole key: the id exactly, or the first N characters of the field,
// case-folded. On success fills record, recordId and secondKey (the found value of the
// field: the whole text of the field, or the id); key is left as passed. A find that misses
// answers kNotFound, leaves the outputs untouched and places the position where the key
// would stand, so that next reads the first record after it. Next and previous answer
// kNotFound past either end; then previous (or next) reads the last (or first) record.
// A scan goes on from the place of the record last read even when that record has since
// been deleted or rewritten. A scan reads data as it is at the read: while it steps, it holds
// the database's read lock, released before any write, lock, unlock or batch of this process,
// after 10 ms of stepping, and a few milliseconds after the program stops reading (see
// scan_keeper.h); other processes' commits wait for it that long at most.
int VmxGet(std::int32_t handle, int field, int op, std::string& key, std::string& secondKey,
           std::string& recordId, isam::Record& record);
// VmxGet that reads only some fields: the record id, the found value of the field read in
// (its own field, for field > 0) and the fields numbered in `fields` (1..N, in any order,
// repeats allowed). Every other field of `record` stays as the caller left it; `record` keeps
// the archive's number of fields (one of another size is first made one, each field empty:
// "", 0 or an array of empty elements). kBadField for a number outside 1..N, before anything
// is read. Finds, next and previous, the read position and the scan's lock behave as VmxGet's;
// a scan goes on from the record last read whatever fields either read named. Each list of
// fields reads through statements of its own (only its columns are read), prepared at its
// first use and kept with the handle.
int VmxGetFields(std::int32_t handle, int field, int op, std::string& key, std::string& secondKey,
                 std::string& recordId, isam::Record& record, const std::vector<int>& fields);
// VmxGetFields that passes over the records whose key in another index, `filter.field`'s (its
// value as that index keeps it: folded and cut to the index's length), lies outside a range:
// below `low` (folded and cut likewise), or with its first characters, as many as `high` has
// (folded and cut likewise), after `high`. An empty bound leaves that side open. Finds, next
// and previous behave as if those records were not there (a find of a key whose records all
// lie outside misses and places the position at the key); the range is tested by SQLite on
// the index's stored key, so the records outside are never read. kBadField when
// `filter.field` is not an indexed field (0, the id, is one).
int VmxGetFields(std::int32_t handle, int field, int op, std::string& key, std::string& secondKey,
                 std::string& recordId, isam::Record& record, const std::vector<int>& fields,
                 const isam::KeyFilter& filter);
// mode 0 add or replace under recordId; 1 add (kDuplicate when the id exists); 2 replace.
// Writes nothing, and answers, for an id empty or longer than the id length kBadId, for a
// record not of the layout's fields and types kBadRecord, for an indexed text longer than its
// index kTextTooLong (isam::FieldBeyondIndex): no id or text beyond the lengths that the check
// of an archive takes is ever written.
int VmxPut(std::int32_t handle, const std::string& recordId, const isam::Record& record, int mode);
int VmxDelete(std::int32_t handle, const std::string& recordId);
int VmxBOF(std::int32_t handle, int field);
int VmxFlush(std::int32_t handle);
// Record locks between processes and handles; VmxLock answers at once: kOk granted,
// kNotFound held elsewhere. A lock goes with its handle's close or its process's end.
int VmxLock(std::int32_t handle, const std::string& recordId);
int VmxUnlock(std::int32_t handle, const std::string& recordId);
// Removes the archive's files: kMissing when none of them exists, kBusy while a handle of
// any process has it open; kFileInTheWay (isam::LastFileInTheWay names it) when something
// stands at one of its names that the kill cannot remove (a folder) or open (at NAME.ISF: a
// link, a pipe...), nothing then removed.
int VmxKill(const std::string& name);
