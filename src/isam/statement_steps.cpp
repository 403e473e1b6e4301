/*
 * Adds up, under the library mutex, the virtual machine steps of each statement prepared on one
 * archive's connection, so that two readings can be subtracted.
 */
#include "isam/statement_steps.h"

#include <sqlite3.h>

#include <mutex>

#include "isam/archive.h"
#include "isam/handle_table.h"

namespace isam::testing {

std::uint64_t StatementSteps(std::int32_t handle) {
    std::lock_guard lock(detail::LibraryMutex());
    const detail::Archive* archive = detail::FindArchive(handle);
    if (archive == nullptr) return 0;
    sqlite3* db = archive->ownConnection();
    std::uint64_t steps = 0;
    // The last argument, 0, leaves the counters unreset for the next reading.
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt != nullptr;
         stmt = sqlite3_next_stmt(db, stmt))
        steps +=
            static_cast<std::uint64_t>(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0));
    return steps;
}

}  // namespace isam::testing
