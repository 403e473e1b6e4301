// The creation of an archive that may be missing, with its starting records: used for the
// archive set of a new company's year and by the installer of the common archives.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "core/archive_status.h"
#include "core/store/finds.h"
#include "core/store/whole_archives.h"

namespace core {

// The positions that the status checks of one creation report.
struct CreationPositions {
    int create;
    int open;
    int write;
    int close;
};

// Stores a starting record under its id, with its status check (operation 4).
template <class R>
void WriteStartingRecord(std::int32_t handle, const QString& id, const R& record, int archive,
                         const CreationPositions& positions) {
    CheckStatus(store::Store(id, record, handle), kOpWrite, archive, positions.write);
}

// What became of a creation: the archive was there already (left untouched), this call
// created it with its starting records, the create was refused or failed (reported: nothing of
// this call is at the archive's names, and whatever stood there is as it was), or the archive
// was created but its starting records were not all written (reported).
enum class Creation { Existed, Created, NotCreated, Failed };

// What a creation does with an archive that is there already: keeps it as it is (the
// installer completes a set), or counts it as a creation refused (a new company's archives are
// all its own).
enum class WhenThere { Keep, Refuse };

// Creates the archive (status check operation 1) with `create`, which makes it empty answering
// its status (a list's column, as core/year_archives.h gives it) - only when it is missing,
// unless `whenThere` refuses what is there; then, when the creation succeeded and `fill` is
// given, opens it, lets `fill` write its starting records in one batch and closes it. The open
// is checked (an archive that cannot take its starting records is told, and answered Failed),
// the close unless checkClose is false; a batch that does not commit is reported in any case,
// once the batch has ended.
Creation CreateArchive(const QString& name, int (*create)(const QString&), int archive,
                       const CreationPositions& positions, WhenThere whenThere,
                       const std::function<void(std::int32_t)>& fill, bool checkClose);

// The same with R's layout.
template <class R>
Creation CreateArchive(const QString& name, int archive, const CreationPositions& positions,
                       WhenThere whenThere, const std::function<void(std::int32_t)>& fill = {},
                       bool checkClose = true) {
    return CreateArchive(name, &store::CreateByName<R>, archive, positions, whenThere, fill,
                         checkClose);
}

template <class R>
Creation CreateMissingArchive(const QString& name, int archive, const CreationPositions& positions,
                              const std::function<void(std::int32_t)>& fill = {},
                              bool checkClose = true) {
    return CreateArchive<R>(name, archive, positions, WhenThere::Keep, fill, checkClose);
}

}  // namespace core
