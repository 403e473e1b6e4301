// What other processes are doing with an archive at this moment, told by the locks they hold on
// its lock file NAME.ISF - which a process that dies loses at once - without taking or waiting
// for anything.
//
// Whether another process is making, removing or replacing an archive's files:
// its create (or a kill, a rebuild, a replacement) holds the open marker of the archive's lock
// file NAME.ISF exclusively for as long as it works there (record_lock.h), and a process that
// dies loses it at once. What such a process leaves standing meanwhile - a database without its
// layout file - is its work in progress, to be waited for as any writer is, never an archive
// left incomplete.
//
//   if (!Exists(name + ".ISM") && isam::ArchiveWorkUnderWay(name)) ... in use, look again
//
// The lock file is opened by the rule of every file beside an archive (beside_open.h) and asked
// whether the lock is held; a lock file that is missing or is not one the library makes tells
// of no work.
#pragma once

#include <string>

namespace isam {

// `name`: the archive's path without extension.
bool ArchiveWorkUnderWay(const std::string& name);

// Whether a handle of any process (this one's other handles too) holds the record lock of
// `recordId` on the archive (VmxLock): the lock a piece of work keeps around it, asked by those
// that wait for that work. False when the lock file is missing or not one the library makes.
bool RecordLockHeld(const std::string& name, const std::string& recordId);

}  // namespace isam
