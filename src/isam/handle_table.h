// What the batch and the whole-archive operations need of the table of open handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace isam::detail {

class Archive;

// The mutex that every call of the library holds.
std::mutex& LibraryMutex();

// The archive open on `handle`, or null. Called with the library mutex held.
Archive* FindArchive(std::int32_t handle);

// How many handles were closed so far. A handle is never given twice: while this count stays
// the same, the archive found on a handle is still the one open on it. Called with the
// library mutex held.
std::uint64_t HandlesClosed();

// Calls `visit` on every open archive. Called with the library mutex held.
void ForEachArchive(const std::function<void(Archive&)>& visit);

}  // namespace isam::detail
