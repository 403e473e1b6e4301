// The disk calls of a replacement of archives (archive_replace.h), each counted, so that a
// test can make any one of them fail, before or after doing it, or end the process there
// (testing::PlanReplacementCall, fault_hook.h). Each answers kOk or the status of its error.
#pragma once

#include <functional>
#include <string>

namespace isam::detail {

// Runs one disk call as the test's plan says; `call` answers kOk or a status.
int ReplacementCall(const std::function<int()>& call);

// The target's folder (and the source's, when it is the same) is opened without following its
// last part, and the rename or removal is made relative to its descriptor
// (folder/data_folder.h). A source in another folder is named by its path. A folder (or
// anything but a file) at a name that stops the call answers kFileInTheWay, named
// (failure_at.h).
int RenameCall(const std::string& from, const std::string& to);
int UnlinkCall(const std::string& path);
// The rename of RenameCall, without the test's plan: 0, or the errno.
int RenameError(const std::string& from, const std::string& to);
// The status of that rename's `error`: kFileInTheWay, named, for what stands at the target's
// name (or the source's) in its way; else the errno's status.
int RenameStatus(const std::string& from, const std::string& to, int error);
// The removal of UnlinkCall, without the test's plan: 0, or the errno.
int UnlinkError(const std::string& path);
// kOk for 0, else the status of the errno `error`.
int StatusOfError(int error);
// Makes the entries of `folder` durable.
int SyncFolderCall(const std::string& folder);

// The file at `path` itself (a link not followed): whether it exists, and whether it is a
// symbolic link or a regular file.
bool Present(const std::string& path);
bool IsLink(const std::string& path);
bool IsRegularFile(const std::string& path);

}  // namespace isam::detail
