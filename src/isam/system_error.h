// The system's error behind the last disk status of this thread, so that a caller can tell the
// user the system's reason for a failure the library answered as a status (a folder it may not
// write, an input/output error), which the status alone does not say.
//
//   isam::ForgetSystemError();
//   if (const int status = isam::ReplaceArchives(archives); status == isam::kDiskError)
//       Tell(isam::LastSystemError());   // EACCES, EROFS, EIO... or 0
//
// Every errno that the library turns into kDiskFull or kDiskError (detail::FromErrno, and
// through it an error of SQLite that carries one) is noted, the last one kept. A status made
// without a system error (a test's fault, a file not as the library writes it) notes nothing:
// the caller forgets the note before the call whose failure it tells, and reads 0 then.
#pragma once

namespace isam {

// The errno of the last kDiskFull or kDiskError this thread's calls met since the last
// ForgetSystemError; 0 when none.
int LastSystemError();
void ForgetSystemError();

}  // namespace isam
