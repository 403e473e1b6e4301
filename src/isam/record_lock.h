// Record locks between processes: an open-file-description lock on one byte of the lock
// file NAME.ISF, chosen by a hash of the record id. The lock belongs to the open file
// description, so two handles conflict even within one process, and the kernel drops it
// when the description is closed or its process dies.
#pragma once

#include <string>

namespace isam::detail {

// Takes the lock without waiting: kOk, kNotFound when it is held elsewhere, or a failure.
int LockRecord(int fd, const std::string& recordId);
// Releases the lock (kOk also when it was not held).
int UnlockRecord(int fd, const std::string& recordId);
// Whether another open file description (of any process) holds the lock. Takes nothing.
bool RecordLockHeldElsewhere(int fd, const std::string& recordId);

// Every open handle holds a shared lock on one more byte of NAME.ISF (beyond the bytes that
// record ids use); removing or replacing the archive's files takes it exclusively, so that
// it never happens under a handle of any process. Both answer kBusy when the other side
// holds it.
int HoldOpenMarker(int fd);
int TakeOpenMarkerExclusively(int fd);
// Whether another open file description (of any process) holds the open marker exclusively: a
// create, kill, rebuild or replacement of the archive's files under way. Takes nothing.
bool OpenMarkerHeldExclusively(int fd);

}  // namespace isam::detail
