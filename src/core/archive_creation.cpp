#include "core/archive_creation.h"

#include "core/archive_status.h"

namespace core {

Creation CreateMissingArchive(const QString& name, int idLength, const char* layout, int archive,
                              const CreationPositions& positions,
                              const std::function<void(std::int32_t)>& fill, bool checkFill) {
    if (ArchiveExists(name)) return Creation::Existed;
    CreateArchive(name, idLength, layout);
    CheckIsamStatus(kOpCreate, archive, positions.create);
    if (LastArchiveStatus() != 0) return Creation::Failed;
    if (!fill) return Creation::Created;
    std::int32_t handle = 0;
    OpenArchive(name, handle);
    if (checkFill) CheckIsamStatus(kOpOpen, archive, positions.open);
    if (LastArchiveStatus() != 0) return Creation::Failed;
    int committed = isam::kOk;
    {
        const DeferStatusReports reports;  // no message while the batch is held
        isam::Batch batch(handle);
        fill(handle);
        committed = batch.Commit();
        if (committed != isam::kOk) CheckStatus(committed, kOpWrite, archive, positions.write);
    }
    CloseArchive(handle);
    if (checkFill) CheckIsamStatus(kOpClose, archive, positions.close);
    return committed == isam::kOk ? Creation::Created : Creation::Failed;
}

}  // namespace core
