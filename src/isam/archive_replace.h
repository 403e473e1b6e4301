// Replacing a set of archives by the files of other archives, all or nothing: the index
// rebuild puts a rebuilt chart in place of the old one, the restore puts the archives of a
// backup in place of those of the data directory.
//
//   int status = isam::ReplaceArchives({{staging + "dataz", dataDir + "dataz"}},
//                                      {{staging + "2024ABBK.DAT", dataDir + "2024ABBK.DAT"}});
//   if (status == isam::kBusy) ...  // an archive is open somewhere: nothing changed
//
// The folder's marker is taken first; then every target is claimed in exclusive use (no
// handle of any process has it open) and the claim let go at once: an open, rebuild, kill or
// create that takes the archive after its claim finds the marker standing and waits
// (ClearOfReplacement, archive_files.h), so that no handle can open a target until the call
// returns, and the call holds a bounded number of descriptors whatever the number of archives.
// When one target is open anywhere the call answers kBusy and changes nothing. Each source's database is copied beside its target as NAME.replace~ (a
// consistent copy through SQLite, so a source open elsewhere is copied as of one moment) with
// its layout file; all the copies are made durable together (one sync of the folder's file
// system, not one per file). Then the replacement is recorded in the folder's marker
// (replacement_marker.h), synced, and every target is renamed aside as NAME.old~ and every
// copy renamed into its place; the old files are removed once all the new ones are durable in
// place. On any failure the old files are put back, judged by what is on disk. A process
// killed anywhere in the renames leaves the marker: the next replacement in the folder, or
// CompleteReplacement when the program opens the folder, finishes the renames, so the folder
// holds either every old file or every new one, and nothing the replacement staged. The
// target's lock file stays (a target without one gets an empty one), and a journal left
// beside an old database goes aside with it, so it can never be applied to the new one.
// The lock file and every source file copied are opened as an open of an archive opens the
// files beside it (beside_open.h): a link, a second name, a pipe, a folder or a device at
// such a name answers kFileInTheWay (LastFileInTheWay names it) and changes nothing.
//
// All the targets lie in one folder. No symbolic link among the targets' files that the
// replacement renames, or beside them under the names it uses, is ever followed: the call
// answers kLink (LinkedTarget names it) and changes nothing. A copy beside its target is made
// anew, relative to the folder's descriptor: a name planted there while it is made answers
// kLink too.
//
// A target archive need not exist: it is created by the replacement. Plain files (activity
// logs, last-backup dates) travel in the same all-or-nothing step, under the names the
// program lets travel (carried_files.h): a marker that a later open reads names nothing else.
//
// Every open of an archive (VmxOpen, and the reads of CopyArchive, RebuildArchive and
// CheckArchive) finishes first a replacement interrupted in the archive's folder, or answers
// what stops it: kBusy while another process holds the marker or has one of its archives
// open, kBadMarker for a marker that is not one a replacement writes, or a new file it would
// put in place that is not a regular file with one name (replacement_marker.h; LastBadMarker,
// marker_list.h, says what is wrong). With no marker in the folder this
// costs one stat. Another process's replacement, or its completion, is waited for as a
// database is (BusyWait(), within this thread's WaitBudget), then answered kBusy.
//
// The test hook that fails or kills any disk call of a replacement is in fault_hook.h.
//
// With Sources::Move the sources are the caller's own files, which no one else has open (the
// staged archives of a restore): each is renamed beside its target instead of copied when it
// lies on the target's file system (copied otherwise), and is gone after the call whatever
// its answer.
#pragma once

#include <string>
#include <vector>

namespace isam {

struct Replacement {
    std::string source;  // an archive name (no extension), or a file's path
    std::string target;
};

enum class Sources { Copy, Move };

// kOk; kBusy when a target archive is open somewhere, or another process replaces files in
// the folder; kMissing or kBadArchive when a source archive lacks its data or layout file (a
// missing plain file: kMissing); kLink; kFileInTheWay (LastFileInTheWay names it) when what
// stands at a target's lock file, or at a source file's name, is not a regular file with one
// name (or a source's layout file is larger than any); kFailed when the targets lie in several
// folders, a plain file's name is not one the program lets travel or a target archive's name
// is not one the program gives its archives (archive_names.h), or when they are more than a
// marker records (kMarkerEntryLimit lines, three for each archive); kBadMarker when
// the folder's marker of an earlier replacement is invalid; a disk status when a copy or a
// rename failed. Targets must be distinct.
int ReplaceArchives(const std::vector<Replacement>& archives,
                    const std::vector<Replacement>& files = {}, Sources sources = Sources::Copy);

// Whether ReplaceArchives could claim its target archives now: kOk when none of them is open
// anywhere (each claimed in exclusive use and let go at once, as the replacement claims it; a
// target without a lock file has never been opened), kBusy when one is. Nothing is created or
// changed. Asked before a long preparation of the sources (a restore's extraction and checks),
// so that a replacement bound to be refused says so first; the replacement claims its targets
// again all the same. What else could stop the replacement is left to it: answered kOk.
int TargetsFree(const std::vector<Replacement>& archives);

// The first file that the replacement renames (a target archive's database, its journal and
// its layout file, a target plain file, and beside each NAME.replace~ and NAME.old~) that is a
// symbolic link; "" when none is. A target's lock file is not renamed: a link there answers
// kFileInTheWay.
std::string LinkedTarget(const std::vector<Replacement>& archives,
                         const std::vector<Replacement>& files = {});

// Finishes a replacement in `folder` that was interrupted (the process killed, the machine
// stopped), and removes what an interrupted one left there; at once kOk when there is
// nothing of the kind. Another process that replaces files there, or has one of the archives
// concerned open, is waited for up to BusyWait() (within this thread's WaitBudget); kBusy,
// changing nothing, when it still does. kBadMarker, changing nothing, when the marker is
// invalid.
int CompleteReplacement(const std::string& folder);

// Whether the folder holds a replacement's marker: after a replacement that failed, one that
// could not put every old file back, or could not remove its marker, left it, and the next open
// of an archive there (or CompleteReplacement) concludes what it records; false when the
// replacement undid everything and went.
bool ReplacementPending(const std::string& folder);

}  // namespace isam
