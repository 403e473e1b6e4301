#include "isam/archive_names.h"

#include <atomic>
#include <string>

#include "isam/carried_files.h"

namespace isam {
namespace {

std::atomic<ArchiveNameRule> gRule{nullptr};

constexpr struct {
    std::string_view ending;
    detail::ArchiveFile file;
} kEndings[] = {
    {".ISD", detail::ArchiveFile::Data},
    {".ISD-journal", detail::ArchiveFile::Journal},
    {".ISM", detail::ArchiveFile::Layout},
    {".ISF", detail::ArchiveFile::Locks},
};

}  // namespace

void SetArchiveNameRule(ArchiveNameRule rule) { gRule = rule; }

namespace detail {

bool IsArchiveName(std::string_view archiveName) {
    if (archiveName.empty()) return false;
    const ArchiveNameRule rule = gRule.load();
    return rule == nullptr || rule(archiveName);
}

ArchiveFile ArchiveFileOf(std::string_view fileName) {
    for (const auto& [ending, file] : kEndings) {
        if (fileName.ends_with(ending) &&
            IsArchiveName(fileName.substr(0, fileName.size() - ending.size()))) {
            return file;
        }
    }
    return ArchiveFile::None;
}

bool ReplaceableFile(std::string_view fileName) {
    return ArchiveFileOf(fileName) != ArchiveFile::None || Carried(std::string(fileName));
}

}  // namespace detail
}  // namespace isam
