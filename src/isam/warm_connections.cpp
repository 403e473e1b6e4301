#include "isam/warm_connections.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "isam/archive.h"
#include "isam/open_batch.h"
#include "isam/handle_table.h"
#include "isam/held_folder.h"
#include "isam/isam.h"

namespace isam::detail {
namespace {

// A report opens a handful of archives; a few more than that covers the next report too.
constexpr std::size_t kMaxKept = 8;

// The most bytes the kept connections' page caches hold together: what a month's report
// reads of the largest archives of a year of 100,000 documents, several times over. Counted
// from the newest, a kept connection whose cache would take the total beyond it gives its
// pages back and keeps its prepared statements: a year's registers read whole (the
// communication's loaders) would otherwise stay in memory for the rest of the session.
std::int64_t gCacheLimit = std::int64_t{32} << 20;

// What makes a kept connection unfit: its file written, its attributes changed, or the file
// gone from its place.
constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// A kept connection, or one lent to an open handle (archive null): its watch stays on the file
// for the handle's close, which keeps the connection again without watching the file anew.
// The close of a handle that wrote reads the notices first: its file changed while open (by
// its own writes) loses its watch, and the close watches the file again. The close of a
// handle that only read leaves the notices to the next take: a change of its file made
// meanwhile drops the connection then.
struct Kept {
    std::unique_ptr<Archive> archive;
    int watch;  // on the file
    std::string dataPath;
    FileId file;
    bool lent() const { return archive == nullptr; }
};

// Forks of this process seen in it (a forked child counts one more than its parent).
std::atomic<unsigned> gForks{0};

struct Warm {
    unsigned forks = gForks.load();
    int notify = -2;          // -2: not yet made; -1: none to be had (nothing is kept)
    std::vector<Kept> kept;   // oldest first
    ~Warm() {
        if (forks != gForks.load()) return;  // a forked child's copy: see State
        kept.clear();
        if (notify >= 0) close(notify);
    }
};

Warm& State() {
    static Warm warm;
    static const bool counted = [] {
        return pthread_atfork(nullptr, nullptr, [] { ++gForks; }) == 0;
    }();
    static_cast<void>(counted);
    if (warm.forks != gForks.load(std::memory_order_relaxed)) {
        // A forked child: the connections are its parent's (never to be used or closed here),
        // and reading the shared notification queue would take the parent's events.
        for (Kept& k : warm.kept) static_cast<void>(k.archive.release());
        warm.kept.clear();
        if (warm.notify >= 0) close(warm.notify);
        warm.notify = -2;
        warm.forks = gForks.load();
    }
    return warm;
}

int Notify() {
    Warm& warm = State();
    if (warm.notify == -2) warm.notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return warm.notify;
}

bool Watched(const std::vector<Kept>& kept, int watch) {
    return std::any_of(kept.begin(), kept.end(), [&](const Kept& k) { return k.watch == watch; });
}

// Closes the connections from `first` on; a watch goes with the last entry on its file.
void Erase(std::vector<Kept>::iterator first) {
    Warm& warm = State();
    std::vector<int> watches;
    for (auto it = first; it != warm.kept.end(); ++it) watches.push_back(it->watch);
    warm.kept.erase(first, warm.kept.end());
    for (int watch : watches) {
        if (!Watched(warm.kept, watch)) inotify_rm_watch(warm.notify, watch);
    }
}

template <typename Predicate>
void EraseIf(Predicate drop) {
    auto& kept = State().kept;
    Erase(std::stable_partition(kept.begin(), kept.end(), [&](const Kept& k) { return !drop(k); }));
}

// Closes the oldest entry that `pick` picks when more than kMaxKept are picked.
template <typename Predicate>
void KeepAtMost(Predicate pick) {
    auto& kept = State().kept;
    if (static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), pick)) <= kMaxKept) return;
    const auto oldest = std::find_if(kept.begin(), kept.end(), pick);
    std::rotate(oldest, oldest + 1, kept.end());  // the oldest last
    Erase(kept.end() - 1);
}

// Releases the pages of the kept connections beyond gCacheLimit, counted from the newest.
void KeepCachesWithin() {
    auto& kept = State().kept;
    std::int64_t total = 0;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (it->lent()) continue;
        const std::int64_t bytes = it->archive->CacheBytes();
        if (total + bytes > gCacheLimit)
            it->archive->ReleaseCache();
        else
            total += bytes;
    }
}

// Closes the connections whose file changed since they were kept (or lent).
void DropChanged() {
    if (State().notify < 0) return;
    std::vector<int> changed;
    bool overflow = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = read(State().notify, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->mask & IN_Q_OVERFLOW) overflow = true;
            if (event->mask & kChanges) changed.push_back(event->wd);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (!overflow && changed.empty()) return;
    EraseIf([&](const Kept& k) {
        return overflow || std::find(changed.begin(), changed.end(), k.watch) != changed.end();
    });
}

}  // namespace

void KeepWarm(std::unique_ptr<Archive> archive) {
    if (!archive) return;
    const std::string& dataPath = archive->dataPath();
    const FileId file = archive->file();
    const auto isLent = [&](const Kept& k) {
        return k.lent() && k.dataPath == dataPath && k.file == file;
    };
    // A held folder's name is that folder's only while its holder keeps it (held_folder.h): its
    // archives' connections are not kept past their handles.
    if (BatchOpen() || Notify() < 0 || InHeldFolder(dataPath)) {
        EraseIf(isLent);
        return;
    }
    if (archive->wrote()) DropChanged();
    auto& kept = State().kept;
    auto lent = std::find_if(kept.begin(), kept.end(), isLent);
    // Watched while the handle's open marker still holds the file in its place.
    const int watch = lent != kept.end()
                          ? lent->watch
                          : inotify_add_watch(State().notify, dataPath.c_str(), kChanges);
    if (watch < 0) return;
    if (!archive->Park()) {
        if (lent != kept.end())
            EraseIf(isLent);
        else if (!Watched(kept, watch))
            inotify_rm_watch(State().notify, watch);
        return;
    }
    if (lent != kept.end()) {
        std::rotate(lent, lent + 1, kept.end());  // now the newest
        kept.back().archive = std::move(archive);
    } else {
        kept.push_back({std::move(archive), watch, dataPath, file});
    }
    KeepAtMost([](const Kept& k) { return !k.lent(); });
    KeepCachesWithin();
}

std::unique_ptr<Archive> TakeWarm(const std::string& dataPath, const FileId& file,
                                  const ArchiveMeta& meta) {
    DropChanged();
    auto& kept = State().kept;
    std::unique_ptr<Archive> found;
    for (Kept& k : kept) {
        if (k.lent() || k.dataPath != dataPath || k.file != file) continue;
        if (k.archive->meta().idLength == meta.idLength &&
            k.archive->meta().layout == meta.layout) {
            found = std::move(k.archive);  // lent to the handle
            break;
        }
    }
    // Those of the same path on another file or layout leave; so does a second connection kept
    // of the file. Lent ones of the file stay with their handles.
    EraseIf([&](const Kept& k) { return k.dataPath == dataPath && !(k.lent() && k.file == file); });
    KeepAtMost([](const Kept& k) { return k.lent(); });
    return found;
}

void DropWarm(const std::string& dataPath) {
    EraseIf([&](const Kept& k) { return k.dataPath == dataPath; });
}

std::int64_t SetKeptCacheLimit(std::int64_t bytes) {
    return std::exchange(gCacheLimit, bytes);
}

std::int64_t KeptCacheBytes() {
    std::int64_t total = 0;
    for (const Kept& k : State().kept)
        if (!k.lent()) total += k.archive->CacheBytes();
    return total;
}

int WarmCount() {
    DropChanged();
    const auto& kept = State().kept;
    return static_cast<int>(
        std::count_if(kept.begin(), kept.end(), [](const Kept& k) { return !k.lent(); }));
}

}  // namespace isam::detail

namespace isam {

void ReleaseKeptPages() {
    std::lock_guard lock(detail::LibraryMutex());
    for (const detail::Kept& k : detail::State().kept)
        if (!k.lent()) k.archive->ReleaseCache();
}

}  // namespace isam
