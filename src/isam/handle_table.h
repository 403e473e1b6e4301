// What the whole-archive operations need of the table of open handles.
#pragma once

#include <mutex>
#include <string>

namespace isam::detail {

// The mutex that every call of the library holds.
std::mutex& LibraryMutex();
// True when a handle of this process has the archive's database open (caller holds the mutex).
bool IsOpenHere(const std::string& name);

}  // namespace isam::detail
