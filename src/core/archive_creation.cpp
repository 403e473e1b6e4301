#include "core/archive_creation.h"

namespace core {

bool CreateMissingArchive(const QString& name, int idLength, const char* layout, int archive,
                          const CreationPositions& positions,
                          const std::function<void(std::int32_t)>& fill, bool checkFill) {
    if (ArchiveExists(name)) return false;
    CreateArchive(name, idLength, layout);
    CheckIsamStatus(kOpCreate, archive, positions.create);
    if (gIsamStatus != 0) return false;
    if (!fill) return true;
    std::int32_t handle = 0;
    OpenArchive(name, handle);
    if (checkFill) CheckIsamStatus(kOpOpen, archive, positions.open);
    if (gIsamStatus != 0) return true;
    {
        isam::Batch batch(handle);
        fill(handle);
        batch.Commit();
    }
    CloseArchive(handle);
    if (checkFill) CheckIsamStatus(kOpClose, archive, positions.close);
    return true;
}

}  // namespace core
