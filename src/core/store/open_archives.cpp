/*
 * Opens a set of archives in order and releases them in reverse, with nested scopes sharing one
 * count per archive of the scopes that hold it. An open happens only when that count is zero, a
 * close only when it falls back to zero; archives that stay open for the session are not counted.
 */
#include "core/store/open_archives.h"

#include <array>

#include "core/store/archive_table.h"

namespace core::store {

namespace {

// How many scopes hold each archive open (the first opened it, the last closes it).
std::array<int, 32> gScopesHolding{};

int& Holding(Archive archive) { return gScopesHolding[static_cast<std::size_t>(archive)]; }

}  // namespace

OpenArchives::OpenArchives(std::initializer_list<ArchiveUse> archives)
    : OpenArchives(std::vector<ArchiveUse>(archives)) {}

OpenArchives::OpenArchives(const std::vector<ArchiveUse>& archives) { Open(archives); }

OpenArchives::~OpenArchives() { Close(); }

void OpenArchives::Open(const std::vector<ArchiveUse>& archives) {
    for (const ArchiveUse& use : archives) {
        // Listed before its open is tried, so after a failure Archives() ends with the archive
        // that failed.
        archives_.push_back(use.archive);
        if (StaysOpen(use.archive) || Holding(use.archive) > 0) {
            if (!StaysOpen(use.archive)) ++Holding(use.archive);
            opened_.push_back(use);
            continue;
        }
        const int position =
            use.openPosition != 0 ? use.openPosition : detail::Entry(use.archive).openPosition;
        const int status = detail::OpenWithChecks(use.archive, position);
        if (status != 0) {
            status_ = status;
            failed_ = use.archive;
            // The failed archive was neither counted nor added to opened_, so this releases only
            // those before it.
            Close();
            return;
        }
        ++Holding(use.archive);
        opened_.push_back(use);
    }
}

void OpenArchives::Close() {
    while (!opened_.empty()) {
        const ArchiveUse use = opened_.back();
        opened_.pop_back();
        if (StaysOpen(use.archive)) continue;
        // With an outer and an inner scope on one archive the count is 2: the inner release leaves
        // 1 and skips the close, the outer leaves 0 and closes.
        if (--Holding(use.archive) > 0) continue;
        const int position =
            use.closePosition != 0 ? use.closePosition : detail::Entry(use.archive).closePosition;
        detail::CloseWithCheck(use.archive, position);
    }
}

std::vector<std::int32_t> OpenArchives::Handles() const {
    std::vector<std::int32_t> handles;
    handles.reserve(archives_.size());
    for (Archive archive : archives_) handles.push_back(Handle(archive));
    return handles;
}

}  // namespace core::store
