/*
 * Keeps per thread the archive name of its last kBusy, written only through NotingBusy, which
 * returns its status unchanged so that callers can answer with it directly.
 */
#include "isam/busy_archive.h"

#include <mutex>

#include "isam/archive.h"
#include "isam/handle_table.h"
#include "isam/isam.h"

namespace isam {
namespace {

thread_local std::string tBusyArchive;

}  // namespace

std::string LastBusyArchive() { return tBusyArchive; }

void NoteBusyHandle(std::int32_t handle) {
    std::lock_guard lock(detail::LibraryMutex());
    const detail::Archive* archive = detail::FindArchive(handle);
    // A handle that is not open notes an empty name, replacing any earlier one.
    detail::NotingBusy(kBusy, archive != nullptr ? archive->name() : std::string());
}

namespace detail {

int NotingBusy(int status, const std::string& archive) {
    if (status == kBusy) tBusyArchive = archive;
    return status;
}

}  // namespace detail
}  // namespace isam
