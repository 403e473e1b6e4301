#include "isam/warm_connections.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "isam/archive.h"
#include "isam/batch_state.h"

namespace isam::detail {
namespace {

// A report opens a handful of archives; a few more than that covers the next report too.
constexpr std::size_t kMaxKept = 8;

// What makes a kept connection unfit: its file written, its attributes changed, or the file
// gone from its place.
constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

struct Kept {
    std::unique_ptr<Archive> archive;
    int watch;  // on the kept file
};

struct Warm {
    pid_t owner = getpid();
    int notify = -2;          // -2: not yet made; -1: none to be had (nothing is kept)
    std::vector<Kept> kept;   // oldest first
    ~Warm() {
        if (owner != getpid()) return;  // a forked child's copy: see State
        kept.clear();
        if (notify >= 0) close(notify);
    }
};

Warm& State() {
    static Warm warm;
    if (warm.owner != getpid()) {
        // A forked child: the connections are its parent's (never to be used or closed here),
        // and reading the shared notification queue would take the parent's events.
        for (Kept& k : warm.kept) static_cast<void>(k.archive.release());
        warm.kept.clear();
        if (warm.notify >= 0) close(warm.notify);
        warm.notify = -2;
        warm.owner = getpid();
    }
    return warm;
}

int Notify() {
    Warm& warm = State();
    if (warm.notify == -2) warm.notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return warm.notify;
}

// Closes the connections from `first` on; a watch goes with the last connection on its file.
void Erase(std::vector<Kept>::iterator first) {
    auto& kept = State().kept;
    std::vector<int> watches;
    for (auto it = first; it != kept.end(); ++it) watches.push_back(it->watch);
    kept.erase(first, kept.end());
    for (int watch : watches) {
        const bool used = std::any_of(kept.begin(), kept.end(), [&](const Kept& k) { return k.watch == watch; });
        if (!used) inotify_rm_watch(State().notify, watch);
    }
}

template <typename Predicate>
void EraseIf(Predicate drop) {
    auto& kept = State().kept;
    Erase(std::stable_partition(kept.begin(), kept.end(), [&](const Kept& k) { return !drop(k); }));
}

// Closes the connections whose file changed since they were kept.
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
    EraseIf([&](const Kept& k) {
        return overflow || std::find(changed.begin(), changed.end(), k.watch) != changed.end();
    });
}

}  // namespace

void KeepWarm(std::unique_ptr<Archive> archive) {
    if (!archive || BatchOpen() || Notify() < 0) return;
    DropChanged();
    // Watched while the handle's open marker still holds the file in its place.
    const int watch = inotify_add_watch(State().notify, archive->dataPath().c_str(), kChanges);
    if (watch < 0) return;
    auto& kept = State().kept;
    if (!archive->Park()) {
        if (std::none_of(kept.begin(), kept.end(), [&](const Kept& k) { return k.watch == watch; })) {
            inotify_rm_watch(State().notify, watch);
        }
        return;
    }
    kept.push_back({std::move(archive), watch});
    if (kept.size() > kMaxKept) {
        std::rotate(kept.begin(), kept.begin() + 1, kept.end());  // the oldest last
        Erase(kept.end() - 1);
    }
}

std::unique_ptr<Archive> TakeWarm(const std::string& dataPath, const FileId& file,
                                  const ArchiveMeta& meta) {
    DropChanged();
    auto& kept = State().kept;
    std::unique_ptr<Archive> found;
    for (Kept& k : kept) {
        const Archive& a = *k.archive;
        if (a.dataPath() == dataPath && a.file() == file && a.meta().idLength == meta.idLength &&
            a.meta().layout == meta.layout) {
            found = std::move(k.archive);
            break;
        }
    }
    // The one taken leaves; so do those of the same path on another file or layout.
    EraseIf([&](const Kept& k) { return !k.archive || k.archive->dataPath() == dataPath; });
    return found;
}

void DropWarm(const std::string& dataPath) {
    EraseIf([&](const Kept& k) { return k.archive->dataPath() == dataPath; });
}

int WarmCount() {
    DropChanged();
    return static_cast<int>(State().kept.size());
}

}  // namespace isam::detail
