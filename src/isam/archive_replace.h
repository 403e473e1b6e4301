// Replacing a set of archives by the files of other archives, all or nothing: the index
// rebuild puts a rebuilt chart in place of the old one, the restore puts the archives of a
// backup in place of those of the data directory.
//
//   int status = isam::ReplaceArchives({{staging + "dataz", dataDir + "dataz"}},
//                                      {{staging + "2024ABBK.DAT", dataDir + "2024ABBK.DAT"}});
//   if (status == isam::kBusy) ...  // an archive is open somewhere: nothing changed
//
// Every target is taken in exclusive use first (no handle of any process has it open, and
// none can open it until the call returns); when one is open anywhere the call answers kBusy
// and changes nothing. Each source's database is copied beside its target (a consistent copy
// through SQLite, so a source open elsewhere is copied as of one moment) with its layout file;
// all the copies are made durable together (one sync of the folder's file system, not one per
// file), then every target is renamed aside and every copy renamed into its place. The old files
// are removed only when all the new ones are in place; on any failure the old ones are put
// back and the copies removed. The target's lock file stays (a target without one gets an
// empty one), and a journal left beside an old database goes aside with it, so it can never
// be applied to the new one.
//
// A target archive need not exist: it is created by the replacement. Plain files (activity
// logs, last-backup dates) travel in the same all-or-nothing step.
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

// kOk; kBusy when a target archive is open somewhere; kMissing or kBadArchive when a source
// archive lacks its data or layout file (a missing plain file: kMissing); a disk status
// when a copy or a rename failed. Targets must be distinct.
int ReplaceArchives(const std::vector<Replacement>& archives,
                    const std::vector<Replacement>& files = {}, Sources sources = Sources::Copy);

// Tests: makes the n-th step of the next replacements fail (copies and renames counted from
// 1 across the call), so that the put-back of every stage can be checked; 0 switches it off.
void FailReplacementStep(int step);

}  // namespace isam
