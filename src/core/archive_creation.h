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
// created it with its starting records, or the creation failed (reported). After a failure the
// archive may be there without all its starting records.
enum class Creation { Existed, Created, Failed };

// Creates the archive only when it is missing (status check operation 1); then, when the
// creation succeeded and `fill` is given, opens it, lets `fill` write its starting records
// in one batch and closes it. The open and close are checked unless checkFill is false; a
// batch that does not commit is reported in any case, once the batch has ended.
namespace detail {
// `create` makes the archive empty, answering its status.
Creation CreateMissingArchive(const QString& name, int (*create)(const QString&), int archive,
                              const CreationPositions& positions,
                              const std::function<void(std::int32_t)>& fill, bool checkFill);
}  // namespace detail

template <class R>
Creation CreateMissingArchive(const QString& name, int archive, const CreationPositions& positions,
                              const std::function<void(std::int32_t)>& fill = {},
                              bool checkFill = true) {
    return detail::CreateMissingArchive(name, &store::CreateByName<R>, archive, positions, fill,
                                        checkFill);
}

}  // namespace core
