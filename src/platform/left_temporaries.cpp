/*
 * Sweeps one folder for leftovers by name. The two builders describe a writer's names as a
 * pattern, Matches tests an entry against it, and the two removers walk the folder's entries and
 * count what went. For a file the name is not enough: it must also open under the isam rule before
 * it is unlinked.
 */
#include "platform/left_temporaries.h"

#include <unistd.h>

#include <algorithm>

#include "isam/open_rule.h"

namespace platform {

bool TemporaryPattern::Matches(const std::string& name) const {
    // The length test comes first: it keeps the suffix offset and the middle's length from
    // wrapping below zero.
    if (name.size() < prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const auto middle = static_cast<int>(name.size() - prefix.size() - suffix.size());
    if (middle < least || middle > most) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char c) {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                  (c >= 'A' && c <= 'Z');
                       });
}

TemporaryPattern ZipPartTemporaries(const std::string& zipName) {
    return {zipName + '.', 6, 6, std::string()};
}

// The largest, 4294967295, is "1z141z3", hence the seven.
TemporaryPattern ReplacedFileTemporaries(const std::string& fileName) {
    // A 32-bit number in base 36 has one to seven digits.
    return {fileName + '.', 1, 7, "~"};
}

int RemoveLeftTemporaries(const folder::FolderHandle& folder,
                          const std::vector<TemporaryPattern>& patterns) {
    int removed = 0;
    for (const std::string& name : folder.Entries()) {
        if (std::none_of(patterns.begin(), patterns.end(),
                         [&](const TemporaryPattern& pattern) { return pattern.Matches(name); }))
            continue;
        const isam::OpenAnswer opened = isam::OpenByRule(folder.fd(), name.c_str(), O_RDONLY);
        if (opened.fd < 0) continue;  // a link, a folder, a second name, or gone
        // A failed unlink is not counted and the sweep goes on; the descriptor is closed either
        // way.
        if (folder.Unlink(name) == 0) ++removed;
        close(opened.fd);
    }
    return removed;
}

int RemoveLeftEmptyFolders(const folder::FolderHandle& folder, const TemporaryPattern& pattern) {
    int removed = 0;
    for (const std::string& name : folder.Entries()) {
        // The removal of a folder removes only an empty one, and never through a link.
        if (pattern.Matches(name) && folder.RemoveFolder(name) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
