// Calls on a whole archive: the creation, removal and probe of an archive by its file name (a
// new company's or year's archives, another year's, a working copy), its copy, rebuild, check
// and replacement, and the flush of an archive the store holds open. None runs a status check:
// each answers its status, which the caller checks with its own operation, archive and
// position.
//
//   if (CheckStatus(store::CreateByName<ChartEntryRecord>(copy), kOpCreate, kArchiveChart, 958))
//       return false;
//   store::KillByName(copy);
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/store/archive_list.h"
#include "isam/archive_replace.h"

namespace core::store {

namespace detail {
int CreateByName(const QString& name, int idLength, const char* layout);
}  // namespace detail

// Creates the archive with R's layout, empty. An archive that exists already is left untouched
// and answers a status that is not kOk.
template <class R>
int CreateByName(const QString& name) {
    return detail::CreateByName(name, R::kIdLength, R::kLayout);
}
// Removes the archive's files; isam::kMissing when there is none.
int KillByName(const QString& name);
// True unless opening the archive answers isam::kMissing; an archive that opens is closed
// again at once.
bool ExistsByName(const QString& name);
// Flushes the archive on its session handle.
int Flush(Archive archive);

// The library's copy of an archive's files to a new name (isam::CopyArchive): isam::kMissing
// only when the source does not exist; the target must not exist.
int CopyArchive(const std::string& source, const std::string& target);
// The library's rebuild of an archive into fresh files (isam::RebuildArchive); isam::kBusy
// while it is open on any handle of any process.
int RebuildArchive(const std::string& name);
// The library's integrity check of an archive (isam::CheckArchive): isam::kOk when it passes.
int CheckArchive(const std::string& name);
// The library's all-or-nothing replacement of archives and files (isam/archive_replace.h).
int ReplaceArchives(const std::vector<isam::Replacement>& archives,
                    const std::vector<isam::Replacement>& files = {},
                    isam::Sources sources = isam::Sources::Copy);

}  // namespace core::store
