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

int CopyArchive(const std::string& source, const std::string& target) {
    return isam::CopyArchive(source, target);
}

int RebuildArchive(const std::string& name) { return isam::RebuildArchive(name); }

int CheckArchive(const std::string& name) { return isam::CheckArchive(name); }

int ReplaceArchives(const std::vector<isam::Replacement>& archives,
                    const std::vector<isam::Replacement>& files, isam::Sources sources) {
    return isam::ReplaceArchives(archives, files, sources);
}

}  // namespace core::store
