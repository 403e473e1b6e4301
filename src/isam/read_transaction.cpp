/*
 * Places a read hold on the archive behind each listed handle at construction and drops it at
 * destruction, each pass under one hold of the library mutex.
 */
#include "isam/read_transaction.h"

#include <mutex>

#include "isam/archive.h"
#include "isam/handle_table.h"

namespace isam {

ReadTransaction::ReadTransaction(std::initializer_list<std::int32_t> handles)
    : ReadTransaction(std::vector<std::int32_t>(handles)) {}

ReadTransaction::ReadTransaction(std::vector<std::int32_t> handles) : handles_(std::move(handles)) {
    std::lock_guard lock(detail::LibraryMutex());
    for (std::int32_t handle : handles_) {
        if (detail::Archive* archive = detail::FindArchive(handle)) archive->HoldReads();
    }
}

ReadTransaction::~ReadTransaction() {
    std::lock_guard lock(detail::LibraryMutex());
    for (std::int32_t handle : handles_) {
        // The handle is looked up again, as no archive pointer is kept, so one the table no longer
        // knows is skipped.
        if (detail::Archive* archive = detail::FindArchive(handle)) archive->ReleaseReads();
    }
}

}  // namespace isam
