/*
 * Creates one archive and, given a fill, opens it, commits the starting records as one batch and
 * closes it, passing the create and commit statuses to CheckStatus.
 */
#include "core/archive_creation.h"

#include "core/store/archive_by_name.h"

namespace core {

Creation CreateArchive(const QString& name, int (*create)(const QString&), int archive,
                       const CreationPositions& positions, WhenThere whenThere,
                       const std::function<void(std::int32_t)>& fill, bool checkClose) {
    if (whenThere == WhenThere::Keep && store::ExistsByName(name)) return Creation::Existed;
    if (CheckStatus(create(name), kOpCreate, archive, positions.create) != 0)
        return Creation::NotCreated;
    if (!fill) return Creation::Created;
    // The open is always checked: an archive left without its starting records is told.
    const store::OpenClosePositions checks{positions.open, checkClose ? positions.close : 0};
    store::ArchiveByName file(name, archive, checks);
    if (!file.opened()) return Creation::Failed;
    int committed = isam::kOk;
    {
        // Declared before the batch so that it is destroyed after it; the inner block ends both
        // before the archive is closed.
        const KeepFirstStatusReport reports;  // no message while the batch is held
        isam::Batch batch(file.handle());
        fill(file.handle());
        committed = batch.Commit();
        if (committed != isam::kOk) CheckStatus(committed, kOpWrite, archive, positions.write);
    }
    file.Close(checks.close);
    // Only the commit decides the answer here: a failed commit still goes through the close above,
    // and the close does not alter the result.
    return committed == isam::kOk ? Creation::Created : Creation::Failed;
}

}  // namespace core
