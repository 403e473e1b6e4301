// The three files of an archive and the operations on them as a whole.
//
// NAME.ISM holds two lines: the record id length and the layout string.
// NAME.ISD is the SQLite database: one table `records` with
//   seq  INTEGER PRIMARY KEY AUTOINCREMENT  insertion order (orders equal keys)
//   id   TEXT NOT NULL UNIQUE               the record id (byte order)
//   f1..fN                                  one column per field of the layout
//   kN   TEXT NOT NULL, indexed             for each indexed field N, its folded key
// NAME.ISF is the empty lock file of the record locks.
#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <compare>
#include <functional>
#include <string>
#include <vector>

#include "isam/archive_names.h"
#include "isam/folder_sync.h"
#include "isam/isam.h"
#include "folder/data_folder.h"

namespace isam::detail {

// The synchronous setting of every database, attached ones included. EXTRA: as FULL, and the
// removal of the journal that ends a commit is synced in its folder too, so that a power cut
// after a commit answered cannot bring the journal back and roll the commit back.
constexpr const char* kSynchronous = "EXTRA";

// The page cache limit of each connection, in KiB (PRAGMA cache_size takes it negative). SQLite
// fills its cache only with the pages it reads, so a small archive keeps a small cache whatever
// the limit; the limit matters for the largest archives of a year (a register of 100,000
// documents is about 30 MB), which a report reads whole: a smaller cache would be outgrown and
// every read of the year would fetch the pages from the system again. The archives may live in
// network folders, so reads go through the cache and never through memory-mapped files.
constexpr int kCacheSizeKiB = 64000;

// The files of the archive NAME (archive_names.h): metaTemp is the layout file while a create
// writes it, journal SQLite's journal beside the database.
struct ArchivePaths {
    explicit ArchivePaths(const std::string& name)
        : data(name + kDataEnding),
          meta(name + kLayoutEnding),
          metaTemp(name + kLayoutTempEnding),
          locks(name + kLocksEnding),
          journal(data + kJournalEnding) {}
    std::string data, meta, metaTemp, locks, journal;
};

// The identity of a database file (device and inode), the same in every process and under
// every path that names the file.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileId&) const = default;
};

struct ArchiveMeta {
    int idLength = 0;
    std::string layout;
    std::vector<FieldSpec> fields;
};

// The statements that create the table and the key indexes of an archive of this layout.
std::string SchemaSql(const ArchiveMeta& meta);
// Its two halves: the table (with the id's unique index), and the key indexes.
std::string TableSql(const ArchiveMeta& meta);
std::string IndexesSql(const ArchiveMeta& meta);

// Reads NAME.ISM, as every file beside an archive is opened (beside_open.h): kOk; kMissing;
// kFileInTheWay (LastFileInTheWay names it) for a link, a second name, a pipe, a folder, a
// device or a file larger than any layout; kBadArchive for a file whose content is no layout;
// or a disk status.
int ReadMeta(const std::string& metaPath, ArchiveMeta& meta);
// The layout file's content `text` read as ReadMeta reads it: kOk, or kBadArchive for text that
// is no layout (or longer than any).
int ParseMeta(const std::string& text, ArchiveMeta& meta);

// kOk when none of the archive's files exists, kDuplicate when one does.
int CheckAbsent(const ArchivePaths& paths);

// True when the path exists (any error other than "no such file" counts as existing).
bool Exists(const std::string& path);

// The one rule of what stands in the way of a create at the archive's names, in `folder`:
// kOk when nothing stands at NAME.ISM and at NAME.ISD and NAME.ISF at most what a create that
// did not finish leaves - the lock file (a plain file with one name and no bytes: it is made
// first and never written) and beside it a plain database holding no record. Anything else -
// NAME.ISM of any kind, a database holding records, a database without its lock file, a lock
// file with bytes in it, a link (one leading nowhere too), a pipe, a folder, a device or a file
// with a second name at NAME.ISD or NAME.ISF - is in the way: kDuplicate. The create asks it
// (CreateArchiveFiles), and so does everyone who asks whether a create could make an archive
// (isam::Creatable): what the rule calls an unfinished create is the library's own to clear.
int NothingInTheWay(const folder::FolderHandle& folder, const ArchivePaths& paths);

// The replacement's safety of a use of an archive (replacement_safety.h), handed to the create
// by its callers: this module lies below the replacement's marker.
using ReplacementSafety = int (*)(const std::string& archiveName, const std::function<int()>& hold);

// Creates the three files of a new, empty archive, each relative to the archive's folder
// reached once and made with O_EXCL: the lock file, the database, and last the layout file
// (under a temporary name, created anew: a name planted there answers kLink, then given its
// name only while nothing stands there), all synced. A create that was killed part-way leaves
// the lock file and maybe a database without records, without NAME.ISM: the archive is
// missing, and the next create removes what it left and starts again. Anything else in the way
// (NothingInTheWay) answers kDuplicate and is left exactly as it is; kBusy while another
// process creates the same archive, or a replacement runs in its folder (`safety` finishes
// first one left there). A failure removes only what this create made. The database is moved
// past its first commit (move_on.h): a journal of its creation never fits it.
int CreateArchiveFiles(const std::string& name, const ArchiveMeta& meta, ReplacementSafety safety);

// What CreateArchiveFiles would answer before it makes anything: kOk when it would make the
// archive, kDuplicate when something stands in the way (NothingInTheWay), or the folder's
// failure. Writes nothing.
int CreatableAt(const std::string& name);

// True when the database exists and holds no record (no table, or an empty one).
bool HoldsNoRecord(const std::string& dataPath);

// Removes, in `folder`, what an unfinished create left (database, its journal, the temporary
// layout file), once NothingInTheWay found nothing else there under the create's marker.
int ClearUnfinishedCreate(const folder::FolderHandle& folder, const ArchivePaths& paths);

// Opens NAME.ISD read-write with the library's settings: rollback journal,
// synchronous=EXTRA, the library's wait for other processes (busy_wait.h), nothing of the
// file's own schema run (connection_settings.h). `firstRead`, when given, is the connection's
// first read, made before the journal mode is set - which loads the schema, in a transaction
// of its own unless one read it first: an open that judges the schema reads it there, in one
// transaction. A status other than kOk from it fails the open with that status.
int OpenDatabase(const std::string& dataPath, sqlite3*& db,
                 const std::function<int(sqlite3*)>& firstRead = {});

// Removes the files of an archive that exist (and a journal left beside the database), each by
// its name in the archive's folder, through the folder's descriptor (a link is removed, never
// followed). A folder at one of the names removes nothing: kFileInTheWay, named
// (failure_at.h), as is anything else that a removal finds in its way.
int RemoveArchiveFiles(const ArchivePaths& paths);

// Gives the file `fromPath` the name of `toPath`, in the folder of both, through the folder's
// descriptor: whatever stood at that name is replaced in one step; a folder there (or at
// `fromPath`) answers kFileInTheWay, named.
int RenameBeside(const std::string& fromPath, const std::string& toPath);

// Creates the file `name` of `folder` anew, for writing: whatever holds the name is removed
// first (a link is removed, never followed), then the file is made with O_EXCL, so that a name
// planted in between (a link, a hard link to another file) makes the create fail instead of
// being written. The descriptor, or -1 with errno set (EEXIST: a name was planted).
int CreateAnew(const folder::FolderHandle& folder, const std::string& name);

// The marker of a replacement of archives in a folder (replacement_marker.h).
inline constexpr char kReplacementMarkerName[] = ".archives-replacing~";
// Asked once the archive NAME's open marker (shared or exclusive) is held: kBusy while the
// marker of a replacement stands in its folder, else kOk. A replacement claims each target and
// lets the claim go at once, so that it holds a bounded number of descriptors whatever the
// number of archives: a use that began before the claim made the claim fail, one that takes
// its open marker after it is answered kBusy here, lets its open marker go and waits.
int ClearOfReplacement(const std::string& archiveName);

// While held, no handle of any process has the archive open, and none can open it: taken
// before the archive's files are removed or replaced.
class ExclusiveUse {
public:
    ExclusiveUse() = default;
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;
    // kOk, or kBusy when the archive is open somewhere.
    int Acquire(const ArchivePaths& paths);

private:
    int fd_ = -1;
};

// Column name of field N (1-based) and of its folded key; field 0's column is "id".
std::string FieldColumn(int field);
std::string KeyColumn(int field);
// "seq,id,f1,...,fN": the columns a record is read from, in this order.
std::string RecordColumns(const ArchiveMeta& meta);
// "k1,..." for the indexed fields, in layout order; empty when none is indexed.
std::string KeyColumns(const ArchiveMeta& meta);
// The columns a write names after the id: every field's, then the indexed fields' keys.
std::vector<std::string> WrittenColumns(const ArchiveMeta& meta);
// The numbers (from 1) of the indexed fields, in layout order.
std::vector<int> IndexedFields(const ArchiveMeta& meta);

}  // namespace isam::detail
