#include "isam/marker_list.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "isam/archive_names.h"
#include "isam/isam.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

constexpr char kHeading[] = "vemla replacement 1";

thread_local BadMarker tBadMarker;

// Whether a recorded entry may be renamed in the folder: a plain name there, of an archive's
// file (a journal exactly when no new file takes its place) or of a carried plain file.
bool Recordable(const ReplacedFile& file) {
    const std::string& name = file.name;
    if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        return false;
    }
    if (ArchiveFileOf(name) == ArchiveFile::Journal) return !file.hasNew;
    return file.hasNew && ReplaceableFile(name);
}

// The marker's bytes, read until its end or past either bound: kOk, kBadMarker (TooLarge), or
// the status of a failed read.
int ReadBounded(int fd, const std::string& marker, std::string& content) {
    struct stat info;
    if (fstat(fd, &info) != 0) return FromErrno(errno);
    // A larger one, sparse or not, is refused before its bytes fill the memory.
    if (info.st_size > kMarkerLimit) return MarkerFault(marker, BadMarker::Fault::TooLarge);
    // The two headings besides the entries.
    const long long mostLines = kMarkerEntryLimit + 2;
    long long lines = 0;
    char buffer[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FromErrno(errno);
        if (n == 0) return kOk;
        lines += std::count(buffer, buffer + n, '\n');
        at += n;
        if (at > kMarkerLimit || lines > mostLines) {
            return MarkerFault(marker, BadMarker::Fault::TooLarge);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

// The first name recorded twice, or null.
const std::string* Repeated(const std::vector<ReplacedFile>& files) {
    std::vector<const std::string*> names;
    names.reserve(files.size());
    for (const ReplacedFile& file : files) names.push_back(&file.name);
    std::sort(names.begin(), names.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    const auto twice = std::adjacent_find(
        names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a == *b; });
    return twice == names.end() ? nullptr : *twice;
}

}  // namespace

int MarkerFault(const std::string& marker, BadMarker::Fault fault, std::string entry) {
    tBadMarker = {fault, marker, std::move(entry)};
    return kBadMarker;
}

std::string MarkerText(const std::vector<ReplacedFile>& files) {
    std::string content = std::string(kHeading) + "\n";
    for (const ReplacedFile& file : files) {
        content += std::string(file.hadOld ? "1" : "0") + " " + (file.hasNew ? "1" : "0") + " " +
                   file.name + "\n";
    }
    return content + kHeading + "\n";
}

int ReadMarker(int fd, const std::string& marker, std::vector<ReplacedFile>& files) {
    files.clear();
    std::string content;
    const int status = ReadBounded(fd, marker, content);
    if (status != kOk) return status;
    std::string_view rest = content;
    std::string_view line;
    const auto next = [&] {
        if (rest.empty()) return false;
        const std::size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return true;
    };
    // An empty marker, or one whose writing was cut short (it ends with its heading again),
    // records nothing: no file was renamed under it.
    if (!next() || line != kHeading) return kOk;
    std::vector<ReplacedFile> recorded;
    std::string firstBad;
    bool valid = true;
    while (next()) {
        if (line == kHeading) {
            if (!valid) return MarkerFault(marker, BadMarker::Fault::BadEntry, firstBad);
            if (const std::string* twice = Repeated(recorded)) {
                return MarkerFault(marker, BadMarker::Fault::Repeated, *twice);
            }
            files = std::move(recorded);
            return kOk;
        }
        const bool flags = line.size() >= 4 && line[1] == ' ' && line[3] == ' ' &&
                           (line[0] == '0' || line[0] == '1') && (line[2] == '0' || line[2] == '1');
        const bool recordable =
            flags && Recordable(recorded.emplace_back(ReplacedFile{std::string(line.substr(4)),
                                                                   line[0] == '1', line[2] == '1'}));
        if (valid && !recordable) firstBad = flags ? line.substr(4) : line;
        valid = valid && recordable;
    }
    return kOk;
}

}  // namespace isam::detail

namespace isam {

BadMarker LastBadMarker() { return detail::tBadMarker; }

}  // namespace isam
