/*
 * Holds the per-thread state behind the header's templates: a byte count and the release
 * functions, to which each kind of list adds its own on first use.
 */
#include "platform/kept_room.h"

namespace platform {

namespace detail {

std::size_t& KeptBytesOnThread() {
    thread_local std::size_t bytes = 0;
    return bytes;
}

namespace {
std::vector<void (*)()>& KeptKinds() {
    thread_local std::vector<void (*)()> kinds;
    return kinds;
}
}  // namespace

void AddKeptKind(void (*release)()) { KeptKinds().push_back(release); }

}  // namespace detail

std::size_t KeptBytes() { return detail::KeptBytesOnThread(); }

void ReleaseKeptRoom() {
    for (void (*release)() : detail::KeptKinds()) release();
}

}  // namespace platform
