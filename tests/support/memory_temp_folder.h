// Where a test program keeps its temporary folders (the data folders of its tests among
// them): in memory when the machine has a memory file system, /dev/shm. What the tests check
// is what is written and in which order, with a process killed or a disk call failing, and
// what a power cut leaves as the tests' own layer of the system's calls makes it
// (isam/power_cut.h), never the medium's; every write of an archive syncs, and on a disk shared
// with other work the syncs alone would set the pace of the tests.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

// Call first in main, before anything asks for the temporary folder (TMPDIR).
inline void KeepTemporaryFoldersInMemory() {
    struct stat info;
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) &&
        access("/dev/shm", W_OK | X_OK) == 0)
        setenv("TMPDIR", "/dev/shm", 1);
}
