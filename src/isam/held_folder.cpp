/*
 * Builds and recognises, by text alone, paths that lead through one of this process's open
 * descriptors.
 */
#include "isam/held_folder.h"

#include <algorithm>

namespace isam {
namespace {

constexpr std::string_view kDescriptors = "/proc/self/fd/";

}  // namespace

std::string HeldFolderPath(int fd) {
    return std::string(kDescriptors) + std::to_string(fd) + "/";
}

bool InHeldFolder(std::string_view path) {
    if (!path.starts_with(kDescriptors)) return false;
    path.remove_prefix(kDescriptors.size());
    const std::size_t digits = path.find('/');
    if (digits == 0 || digits == std::string_view::npos ||
        !std::all_of(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(digits),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    path.remove_prefix(digits);
    // Each part after the descriptor's number: "/" and a plain name.
    while (!path.empty()) {
        // The rest starts with "/" on each round. "/proc/self/fd/7/a" passes, while
        // "/proc/self/fd/7/" leaves an empty part and is refused, so a name must follow the
        // folder's path. A ".." could climb out of the held folder.
        path.remove_prefix(1);
        const std::string_view part = path.substr(0, path.find('/'));
        if (part.empty() || part == "." || part == "..") return false;
        path.remove_prefix(part.size());
    }
    return true;
}

}  // namespace isam
