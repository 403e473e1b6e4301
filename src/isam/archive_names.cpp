/*
 * Sorts file names by their whole text: the ending picks the kind, and the part before it must
 * pass the installed rule, kept in one atomic pointer that every check here reads afresh.
 */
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
    {kDataEnding, detail::ArchiveFile::Data},
    {kLayoutEnding, detail::ArchiveFile::Layout},
    {kLocksEnding, detail::ArchiveFile::Locks},
};

}  // namespace

void SetArchiveNameRule(ArchiveNameRule rule) { gRule = rule; }

namespace detail {

bool IsArchiveName(std::string_view archiveName) {
    if (archiveName.empty()) return false;
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // changes the rule in between.
    const ArchiveNameRule rule = gRule.load();
    return rule == nullptr || rule(archiveName);
}

// With A an accepted name, "A.ISD-journal" is cut to "A.ISD", which is Data, so it is a Journal;
// "A.ISM-journal" cuts to a Layout and gives None.
ArchiveFile ArchiveFileOf(std::string_view fileName) {
    // A journal is one beside an archive's database.
    if (constexpr std::string_view journal = kJournalEnding; fileName.ends_with(journal))
        return ArchiveFileOf(fileName.substr(0, fileName.size() - journal.size())) ==
                       ArchiveFile::Data
                   ? ArchiveFile::Journal
                   : ArchiveFile::None;
    for (const auto& [ending, file] : kEndings) {
        // A bare ".ISD" leaves an empty name, refused even when no rule is installed.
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
