// Switches for tests: makes one write call of the library fail on purpose, so that an
// operation made of several writes can be run failing at each of its steps in turn:
//
//     for (int n = 1;; ++n) {
//         isam::testing::WriteFault fault(n, isam::kDiskError);
//         const Result result = TheOperation(...);
//         if (!fault.hit()) break;  // the operation ran to its end without meeting the fault
//         ... check that the operation's writes are all on disk or none is ...
//     }
//
// Write calls are VmxPut, VmxDelete, VmxFlush and Batch::Commit (every one of them, inner
// scopes' commits included). The call that meets the fault answers the chosen status without
// writing; inside a batch, a failure status makes the batch fail as a real failure would
// (the answers kNotFound, kDuplicate and kNoCurrent leave it going, so they can be injected
// too). The count of write calls goes on whether or not a fault is planned.
//
// The disk calls of a replacement of archives have their own plan (PlanReplacementCall): any
// one of them refused, failing after it is done, or the process killed before or after it.
#pragma once

#include <functional>
#include <string>

namespace isam::testing {

// Plans a fault: the `n`-th write call from now (1 = the next one) answers `status`. Starts
// the count of write calls again. n <= 0 plans nothing (and only starts the count again).
void FailWriteCall(int n, int status);
// Removes the planned fault and starts the count again.
void ClearWriteFault();
// Write calls seen since the last FailWriteCall or ClearWriteFault.
int WriteCallsSeen();
// True once the planned fault was answered.
bool WriteFaultHit();

// Plans a failing disk under the databases whose path contains `pathPart` and are opened from
// now on: past their first `goodReads` reads (counted together), each read answers an I/O
// error, as a disk that cannot read a sector does. An empty pathPart ends it.
void FailReadsOf(const std::string& pathPart, int goodReads);

// What the planned disk call of a replacement of archives (archive_replace.h) does.
enum class ReplacementFault {
    Refuse,          // answers an error without doing it
    FailAfterDoing,  // does it, then answers an error
    KillBefore,      // the process is killed instead
    KillAfterDoing,  // does it, then the process is killed
};
// The n-th disk call of replacements from now (1 = the next: a copy, a rename, a removal, a
// sync, the marker's creation and writes) does `what`; starts the count. 0 plans nothing.
void PlanReplacementCall(int n, ReplacementFault what);
// True once the planned call came.
bool ReplacementCallHit();

// Runs `plant` (empty: nothing) in the moment between the removal of a name that the library
// is about to create anew in an archive's folder and the creation (NAME.ISM-new while a create
// writes the layout, NAME.replace~ while a replacement copies a file beside its target), with
// the path of that name: a test plants a file there as another user of the folder could.
void AtCreateAnew(std::function<void(const std::string& path)> plant);

// Runs `pause` (empty: nothing) in the moment between an open's look at its folder's
// replacement and the taking of the archive's open marker, with the lock file's path: a test
// lets another process's replacement begin there.
void AtOpenMarker(std::function<void(const std::string& lockPath)> pause);

// While one lives, the library's writes take an indexed text longer than its index (its key
// cut to the index's length), as a program that writes the database past the library could
// leave one: for the tests of what the program's reads, prints and checks make of such a
// record (core::store::testing::UnjudgedWrites holds one). Scopes nest. Otherwise such a
// write answers kTextTooLong (isam::FieldBeyondIndex).
class TextsBeyondIndexes {
public:
    TextsBeyondIndexes();
    ~TextsBeyondIndexes();
    TextsBeyondIndexes(const TextsBeyondIndexes&) = delete;
    TextsBeyondIndexes& operator=(const TextsBeyondIndexes&) = delete;
};

// A planned fault for the life of a scope.
class WriteFault {
public:
    WriteFault(int n, int status) { FailWriteCall(n, status); }
    ~WriteFault() { ClearWriteFault(); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
    bool hit() const { return WriteFaultHit(); }
    int calls() const { return WriteCallsSeen(); }
};

}  // namespace isam::testing

namespace isam::detail {

// What AtCreateAnew planted for the moment before `path` is created anew.
void BeforeCreateAnew(const std::string& path);
// What AtOpenMarker planted for the moment before an open takes the open marker of `lockPath`.
void BeforeOpenMarker(const std::string& lockPath);

// Counts one write call: the planned status when this call meets the fault, kOk otherwise.
int NextWriteCall();

// Whether a testing::TextsBeyondIndexes lives.
bool TextsBeyondIndexesTaken();

// Whether the reads of a database opened now under `path` are watched (FailReadsOf), and
// whether the next watched read fails.
bool ReadsWatched(const char* path);
bool NextWatchedReadFails();

}  // namespace isam::detail
