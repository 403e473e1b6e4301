// What the whole-archive operations need of the table of open handles.
#pragma once

#include <mutex>

namespace isam::detail {

// The mutex that every call of the library holds.
std::mutex& LibraryMutex();

}  // namespace isam::detail
