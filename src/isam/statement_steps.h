// For the tests of how far a read takes SQLite: the steps of the virtual machine that the
// statements of an archive's connection have run so far (SQLITE_STMTSTATUS_VM_STEP), which
// grow with the records a statement passes over, whether or not it hands them on.
//
//   const std::uint64_t before = isam::testing::StatementSteps(handle);
//   ... a scan ...
//   const std::uint64_t steps = isam::testing::StatementSteps(handle) - before;
#pragma once

#include <cstdint>

namespace isam::testing {

// The steps of every statement prepared on the connection of the archive open on `handle`
// (0 when none is open on it).
std::uint64_t StatementSteps(std::int32_t handle);

}  // namespace isam::testing
