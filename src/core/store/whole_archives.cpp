#include "core/store/whole_archives.h"

#include "core/store/archive_access.h"

namespace core::store {

namespace detail {
int CreateByName(const QString& name, int idLength, const char* layout) {
    return core::CreateArchive(name, idLength, layout);
}
}  // namespace detail

int KillByName(const QString& name) { return core::KillArchive(name); }

bool ExistsByName(const QString& name) { return core::ArchiveExists(name); }

int Flush(Archive archive) { return core::FlushArchive(Handle(archive)); }

}  // namespace core::store
