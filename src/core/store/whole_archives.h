// Calls on a whole archive: the creation, removal and probe of an archive by its file name (a
// new company's or year's archives, another year's, a working copy), and the flush of an
// archive the store holds open. None runs a status check: each answers its status, which the
// caller checks with its own operation, archive and position.
//
//   if (CheckStatus(store::CreateByName<ChartEntryRecord>(copy), kOpCreate, kArchiveChart, 958))
//       return false;
//   store::KillByName(copy);
#pragma once

#include <QString>

#include "core/store/archive_list.h"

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

}  // namespace core::store
