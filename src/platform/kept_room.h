// Room kept on the thread from one report to the next. A report's lists (a print model's
// pages, the account card's rows) run to megabytes; handed back to the system when the report
// is dropped, they would be touched afresh by the next report, a page fault for each page of
// memory. A list dropped is emptied instead, keeping its room, and kept here while the room
// kept on the thread stays within kKeptBytes (lists of every kind together); the next list of
// its kind is made in it.
//
//   std::vector<Row> rows = platform::TakeKept<std::vector<Row>>();  // empty, maybe with room
//   ...
//   platform::KeepRoomOf(rows);  // rows is empty after it
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Room for the pages of a month's register of 100,000 lines (about 34 MB), or the rows of a
// card of as many.
inline constexpr std::size_t kKeptBytes = 40 * 1024 * 1024;

// The room kept on this thread, in bytes.
std::size_t KeptBytes();

// Lets go of every list kept on this thread: before work whose own memory is far larger than
// what the kept room saves (a register read whole), which then finds that memory free.
void ReleaseKeptRoom();

namespace detail {
std::size_t& KeptBytesOnThread();
// Adds how to let go of the kept lists of one kind to those ReleaseKeptRoom calls.
void AddKeptKind(void (*release)());

template <class List>
struct KeptList {
    List list;
    std::size_t bytes = 0;
};
template <class List>
void ReleaseKeptKind();
template <class List>
std::vector<KeptList<List>>& KeptLists() {
    thread_local std::vector<KeptList<List>> kept;
    thread_local const bool added = (AddKeptKind(&ReleaseKeptKind<List>), true);
    (void)added;
    return kept;
}
template <class List>
void ReleaseKeptKind() {
    std::vector<KeptList<List>>& kept = KeptLists<List>();
    for (const KeptList<List>& one : kept) KeptBytesOnThread() -= one.bytes;
    std::vector<KeptList<List>>().swap(kept);
}
}  // namespace detail

// An emptied list of this kind with the room it kept, or a new one.
template <class List>
List TakeKept() {
    std::vector<detail::KeptList<List>>& kept = detail::KeptLists<List>();
    if (kept.empty()) return List();
    List list = std::move(kept.back().list);
    detail::KeptBytesOnThread() -= kept.back().bytes;
    kept.pop_back();
    return list;
}

// Keeps `list`, emptied, with its room of `bytes`, when the thread's kept room then stays
// within kKeptBytes; otherwise lets it go.
template <class List>
void Keep(List&& list, std::size_t bytes) {
    std::size_t& kept = detail::KeptBytesOnThread();
    if (bytes == 0 || kept + bytes > kKeptBytes) return;
    kept += bytes;
    detail::KeptLists<List>().push_back({std::move(list), bytes});
}

// Keeps the room of `list` (its elements let go) as Keep does; `list` is empty after it, without
// room when it was kept or let go.
template <class T>
void KeepRoomOf(std::vector<T>& list) {
    const std::size_t room = list.capacity() * sizeof(T);
    list.clear();
    Keep(std::move(list), room);
    list = std::vector<T>();  // ({} would keep the room)
}

}  // namespace platform
