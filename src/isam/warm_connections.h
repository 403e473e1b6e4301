// The connections of archives closed in this process, kept warm for their next open: a report
// that opens and closes the same archives run after run then finds their page cache and
// prepared statements as it left them, as a connection held open would.
//
// A kept connection holds no handle: not the open marker of the lock file (a kill, a rebuild or
// a replacement, here or on another workstation, is never refused for it), no lock and no read
// transaction. It is given back only to an open of the same database file: the open compares
// the device and inode that NAME.ISD has under the open marker (no rebuild, restore or kill
// can swap or remove it then) with those of the kept one. The kept connection holds its file
// open, so that inode cannot be reused by a new file while it is kept: a file swapped in by a
// rebuild or a restore, or created after a kill, is always another inode, and its kept
// connection is closed instead. A kept file is watched (inotify): any write to it, of this
// or another process of the machine, by SQLite or not, or its unlink or rename closes the kept
// connection before an open could take it. A write from another workstation on a shared
// folder is seen as by any open connection: SQLite checks the file's change counter at the
// start of every read and drops the pages it cached when the file changed. A forked child
// never takes or closes its parent's kept connections. Their page caches together stay within
// a bound: beyond it the oldest give their pages back and keep their statements.
//
// Called with the library mutex held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "isam/archive_files.h"

namespace isam::detail {

class Archive;

// Keeps the connection of an archive whose handle closed - called while its open marker is
// still held; one that cannot be kept (in a batch, in a read, in a folder held through its
// descriptor - held_folder.h -, or beyond the few kept, the oldest going first) is closed.
void KeepWarm(std::unique_ptr<Archive> archive);

// The kept archive of `dataPath` when it is the file `file` with the layout `meta`, or null.
// Kept connections of `dataPath` on another file or layout are closed.
std::unique_ptr<Archive> TakeWarm(const std::string& dataPath, const FileId& file,
                                  const ArchiveMeta& meta);

// Closes the kept connections of `dataPath` before its files are removed or replaced, so that
// the old files' space is freed at once.
void DropWarm(const std::string& dataPath);

// How many connections are kept, and the bytes of their page caches (tests).
int WarmCount();
std::int64_t KeptCacheBytes();
// Sets the most bytes the kept connections' caches hold together; answers the limit before
// (tests).
std::int64_t SetKeptCacheLimit(std::int64_t bytes);

}  // namespace isam::detail
