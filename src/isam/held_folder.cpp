#include "isam/held_folder.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace isam {
namespace {

constexpr std::string_view kDescriptors = "/proc/self/fd/";

// The shown names of the held folders, by descriptor: a check of a staged archive notes what
// stood in its way on a thread of its own.
std::mutex gShownMutex;
std::map<int, std::string> gShown;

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
        path.remove_prefix(1);
        const std::string_view part = path.substr(0, path.find('/'));
        if (part.empty() || part == "." || part == "..") return false;
        path.remove_prefix(part.size());
    }
    return true;
}

void NameHeldFolder(int fd, std::string shown) {
    const std::lock_guard lock(gShownMutex);
    gShown[fd] = std::move(shown);
}

void ForgetHeldFolder(int fd) {
    const std::lock_guard lock(gShownMutex);
    gShown.erase(fd);
}

std::string ShownPath(std::string_view path) {
    const std::lock_guard lock(gShownMutex);
    for (const auto& [fd, shown] : gShown) {
        const std::string held = HeldFolderPath(fd);
        if (path.starts_with(held)) return shown + std::string(path.substr(held.size()));
    }
    return std::string(path);
}

}  // namespace isam
