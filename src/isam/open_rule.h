// The one rule by which the program opens a file that another user of the shared data folder
// may have replaced by anything: never through a link, never waiting on a pipe or a device,
// and the file kept only when it is a regular file with one name, no larger than the program
// makes such a file. The library's door to the files beside an archive (beside_open.h), the
// platform's reader of small files (platform/small_file.h) and writer of the data folder's
// files (platform/data_folder_files.h), and the backup's reading of its inputs all open
// through it; each tells the user in its own words what stood in the way.
//
//   const isam::OpenAnswer opened = isam::OpenByRuleLookingAgain(
//       folder.fd(), "2024ABpc.ISM", O_RDONLY, 0, isam::kMaxMetaSize);
//   if (opened.inTheWay != isam::FileInTheWay::What::None) ... name the file and what is there
//   if (opened.fd >= 0) ... read it from opened.fd, never by its name again
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include "isam/file_in_the_way.h"

namespace isam {

// Whether a link at the file's own name is refused (the shared folder) or followed, with a
// second name then allowed too (a path the user chose outside it: its links are the user's).
enum class Links { Refused, Followed };

// What an entry that is no regular file is, as a refusal names it (by its st_mode).
FileInTheWay::What WhatStands(mode_t mode);

struct OpenAnswer {
    int fd = -1;  // open when the file passed (O_NONBLOCK taken off again)
    FileInTheWay::What inTheWay = FileInTheWay::What::None;  // what stood at the name instead
    // Neither: the errno of the failure; ENOENT when nothing stands at the name, or when the
    // file opened had no name left (another workstation removed it since: `vanished`).
    int error = 0;
    bool vanished = false;
};

// Opens `name` relative to the folder descriptor `folder` (a plain name of that folder), or the
// path `name` with AT_FDCWD, with `flags` (O_NONBLOCK, O_CLOEXEC and O_NOCTTY added, and
// O_NOFOLLOW unless links are followed). What is not a regular file with one name, or (with
// `limit` >= 0) is larger than `limit` bytes, is closed and answered as what stands there.
OpenAnswer OpenByRule(int folder, const char* name, int flags, mode_t mode = 0666,
                      long long limit = -1, Links links = Links::Refused);

// OpenByRule for the program's own doors: a file that had no name left when it was looked at
// (another workstation removed it, or renamed a new one over it, since the open) is looked for
// again (look_again.h); still so, it is answered `vanished`.
OpenAnswer OpenByRuleLookingAgain(int folder, const char* name, int flags, mode_t mode = 0666,
                                  long long limit = -1, Links links = Links::Refused);

}  // namespace isam
