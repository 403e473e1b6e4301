// Calls on a whole archive: the creation, removal and probe of an archive by its file name (a
// new company's or year's archives, another year's, a working copy), its copy, rebuild, check
// and replacement of archives by others all or nothing (a restore, a rebuild), and the flush of
// an archive the store holds open. None runs a status check: each answers its status, which the
// caller checks with its own operation, archive and position.
//
//   if (CheckStatus(store::CreateByName<ChartEntryRecord>(copy), kOpCreate, kArchiveChart, 958))
//       return false;
//   store::KillByName(copy);
#pragma once

#include <QString>
#include <vector>

#include "core/store/archive_list.h"

namespace isam {
class RecordVisitor;
}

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

// Copies the archive `from` to the new name `to` (which must not exist): isam::CopyArchive.
int CopyArchive(const QString& from, const QString& to);
// Rebuilds the archive into fresh files (isam::RebuildArchive); isam::kBusy while it is open
// on any handle of any process.
int RebuildArchive(const QString& name);
// The integrity check of the archive (isam::CheckArchive): isam::kOk when it passes.
int CheckArchive(const QString& name);
// The check of an archive that comes from outside against this id length and layout, each
// record handed to `visitor` (isam::CheckArchiveLayout): isam::kOk when it passes.
int CheckArchiveLayout(const QString& name, int idLength, const char* layout,
                       isam::RecordVisitor* visitor);

// One archive (its name, without extension) or plain file put in the place of another.
struct Replacement {
    QString source;
    QString target;
};
// Copy: the sources stay; Move: they are the caller's own files (a restore's staged ones),
// gone after the call whatever its answer.
enum class Sources { Copy, Move };
// Puts every source in the place of its target, all or nothing (isam/archive_replace.h): the
// targets lie in one folder; the plain files are the years' activity logs and last-backup
// dates. kOk, or why nothing changed (isam::kBusy while one of the archives is open
// somewhere, isam::kLink, a disk status...).
int ReplaceArchives(const std::vector<Replacement>& archives,
                    const std::vector<Replacement>& files = {}, Sources sources = Sources::Copy);
// Whether ReplaceArchives could claim its target archives now (isam/archive_replace.h): kOk,
// or isam::kBusy while one of them is open somewhere. Nothing is changed.
int TargetsFree(const std::vector<Replacement>& archives);
// Whether a replacement that failed left its marker in `folder` (isam::ReplacementPending): the
// next open of an archive there concludes it, with the old files or the new ones.
bool ReplacementPending(const QString& folder);
// The first file that a replacement of these would write, or one beside it, that is a
// symbolic link; "" when none is.
QString LinkedTarget(const std::vector<Replacement>& archives,
                     const std::vector<Replacement>& files = {});

}  // namespace core::store
