// The archive calls: a table of open handles over Archive, and the whole-archive operations.
// Every call holds one mutex, so the library may be used from more than one thread.
#include <map>
#include <memory>
#include <mutex>

#include "isam/archive.h"
#include "isam/archive_files.h"
#include "isam/archive_open.h"
#include "isam/batch_state.h"
#include "isam/busy_archive.h"
#include "isam/fault_hook.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/key_count.h"
#include "isam/replacement_safety.h"
#include "isam/row_read.h"
#include "isam/scan_keeper.h"
#include "isam/status_map.h"
#include "isam/warm_connections.h"

namespace isam::detail {
namespace {

std::mutex gMutex;
std::map<std::int32_t, std::unique_ptr<Archive>> gArchives;
std::int32_t gLastHandle = 0;
std::uint64_t gHandlesClosed = 0;

// At the end of the program the keeper of scans stops before the archives go.
struct KeeperStop {
    ~KeeperStop() { StopScanKeeper(); }
} gKeeperStop;

template <typename Call>
int WithArchive(std::int32_t handle, Call call) {
    std::lock_guard lock(gMutex);
    Archive* archive = FindArchive(handle);
    return archive == nullptr ? kBadHandle : NotingBusy(call(*archive), archive->name());
}

// A write call: counted by the fault hook, which may answer it instead of the archive.
template <typename Call>
int WithWrite(std::int32_t handle, Call call) {
    std::lock_guard lock(gMutex);
    if (const int fault = NextWriteCall(); fault != kOk) return AnswerWrite(fault);
    Archive* archive = FindArchive(handle);
    return archive == nullptr ? AnswerWrite(kBadHandle)
                              : NotingBusy(call(*archive), archive->name());
}

// Removes a handle; an archive whose connection hosts the open batch lives on until it ends.
// Otherwise its connection is kept warm for the next open of the archive.
void Discard(std::map<std::int32_t, std::unique_ptr<Archive>>::iterator it) {
    std::unique_ptr<Archive> archive = KeepHostAlive(std::move(it->second));
    gArchives.erase(it);
    ++gHandlesClosed;
    if (archive) KeepWarm(std::move(archive));
}

}  // namespace

std::mutex& LibraryMutex() { return gMutex; }

Archive* FindArchive(std::int32_t handle) {
    const auto it = gArchives.find(handle);
    return it == gArchives.end() ? nullptr : it->second.get();
}

std::uint64_t HandlesClosed() { return gHandlesClosed; }

void ForEachArchive(const std::function<void(Archive&)>& visit) {
    for (auto& [handle, archive] : gArchives) visit(*archive);
}

}  // namespace isam::detail

using isam::detail::Archive;
using isam::detail::WithArchive;
using isam::detail::WithWrite;

int VmxCreate(const std::string& name, int idLength, int, int, int, const std::string& layout) {
    isam::detail::ArchiveMeta meta;
    if (idLength <= 0) return isam::kBadId;
    if (!isam::ParseLayout(layout, meta.fields)) return isam::kBadLayout;
    meta.idLength = idLength;
    meta.layout = layout;
    std::lock_guard lock(isam::detail::gMutex);
    // A replacement left unfinished in the folder is finished first: it may bring this archive.
    return isam::detail::CreateArchiveFiles(name, meta, &isam::detail::HoldClearOfReplacement);
}

int isam::Creatable(const std::string& name) {
    std::lock_guard lock(isam::detail::gMutex);
    return isam::detail::CreatableAt(name);
}

int VmxOpen(const std::string& name, int, int, std::int32_t& handle, const std::string&) {
    std::lock_guard lock(isam::detail::gMutex);
    auto& archives = isam::detail::gArchives;
    // Opening again onto a handle that holds this same archive replaces that handle.
    if (const auto it = archives.find(handle); it != archives.end() && it->second->name() == name) {
        isam::detail::Discard(it);
    }
    std::unique_ptr<Archive> archive;
    const int status = isam::detail::NotingBusy(isam::detail::OpenArchive(name, archive), name);
    if (status != isam::kOk) {
        // No archive on the handle: closing it is then no failure.
        if (isam::detail::FindArchive(handle) == nullptr) handle = 0;
        return status;
    }
    handle = ++isam::detail::gLastHandle;
    archives.emplace(handle, std::move(archive));
    return isam::kOk;
}

int VmxClose(std::int32_t handle) {
    if (handle == 0) return isam::kOk;  // the handle of an open that failed
    std::lock_guard lock(isam::detail::gMutex);
    const auto it = isam::detail::gArchives.find(handle);
    if (it == isam::detail::gArchives.end()) return isam::kBadHandle;
    isam::detail::Discard(it);
    return isam::kOk;
}

int VmxGet(std::int32_t handle, int field, int op, std::string& key, std::string& secondKey,
           std::string& recordId, isam::Record& record) {
    return WithArchive(handle, [&](Archive& archive) {
        return archive.Get(field, op, key, secondKey, recordId, record);
    });
}

int VmxGetFields(std::int32_t handle, int field, int op, std::string& key, std::string& secondKey,
                 std::string& recordId, isam::Record& record, const std::vector<int>& fields) {
    return WithArchive(handle, [&](Archive& archive) {
        return archive.Get(field, op, key, secondKey, recordId, record, &fields);
    });
}

int VmxGetFields(std::int32_t handle, int field, int op, std::string& key, std::string& secondKey,
                 std::string& recordId, isam::Record& record, const std::vector<int>& fields,
                 const isam::KeyFilter& filter) {
    return WithArchive(handle, [&](Archive& archive) {
        return archive.Get(field, op, key, secondKey, recordId, record, &fields, &filter);
    });
}

int VmxReadRow(std::int32_t handle, int field, int op, const std::string& key,
               const std::vector<int>* fields, const isam::KeyFilter* filter,
               isam::RowReader& reader) {
    return WithArchive(handle, [&](Archive& archive) {
        return archive.Read(field, op, key, fields, filter, reader);
    });
}

int VmxCount(std::int32_t handle, const isam::KeyFilter& range, std::int64_t limit,
             std::int64_t& count) {
    return WithArchive(handle,
                       [&](Archive& archive) { return archive.Count(range, limit, count); });
}

int VmxCountReaches(std::int32_t handle, const isam::KeyFilter& range, std::int64_t count,
                    bool& reaches) {
    return WithArchive(
        handle, [&](Archive& archive) { return archive.CountReaches(range, count, reaches); });
}

int VmxPut(std::int32_t handle, const std::string& recordId, const isam::Record& record, int mode) {
    return WithWrite(handle, [&](Archive& archive) { return archive.Put(recordId, record, mode); });
}

int VmxDelete(std::int32_t handle, const std::string& recordId) {
    return WithWrite(handle, [&](Archive& archive) { return archive.Delete(recordId); });
}

int VmxBOF(std::int32_t handle, int field) {
    return WithArchive(handle, [&](Archive& archive) { return archive.Bof(field); });
}

int VmxFlush(std::int32_t handle) {
    // Every write is durable when it returns: nothing is pending.
    return WithWrite(handle, [](Archive&) { return isam::kOk; });
}

int VmxLock(std::int32_t handle, const std::string& recordId) {
    return WithArchive(handle, [&](Archive& archive) { return archive.Lock(recordId); });
}

int VmxUnlock(std::int32_t handle, const std::string& recordId) {
    return WithArchive(handle, [&](Archive& archive) { return archive.Unlock(recordId); });
}

int VmxKill(const std::string& name) {
    std::lock_guard lock(isam::detail::gMutex);
    const isam::detail::ArchivePaths paths(name);
    if (name.empty() || isam::detail::CheckAbsent(paths) == isam::kOk) return isam::kMissing;
    if (isam::detail::InOpenBatch(paths)) return isam::detail::NotingBusy(isam::kBusy, name);
    // A replacement left unfinished in the folder is finished first, and one running now is
    // waited for (replacement_safety.h).
    isam::detail::ExclusiveUse use;
    const int status = isam::detail::NotingBusy(
        isam::detail::HoldClearOfReplacement(name, [&] { return use.Acquire(paths); }), name);
    if (status != isam::kOk) return status;
    isam::detail::DropWarm(paths.data);
    return isam::detail::RemoveArchiveFiles(paths);
}
