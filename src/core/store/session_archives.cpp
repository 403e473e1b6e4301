#include "core/store/session_archives.h"

#include <string>
#include <vector>

#include "core/archive_settings.h"
#include "core/store/archive_table.h"
#include "isam/isam.h"

namespace core::store {

int OpenForSession(Archive archive, int position) {
    return detail::OpenWithChecks(archive, position);
}

int CloseForSession(Archive archive, int position) {
    return detail::CloseWithCheck(archive, position);
}

std::future<void> WarmCommonArchives(const QString& dataDir,
                                     std::initializer_list<Archive> archives) {
    std::vector<std::string> names;
    for (const Archive archive : archives) {
        const detail::ArchiveEntry& entry = detail::Entry(archive);
        if (entry.kind == detail::NameKind::Common)
            names.push_back((dataDir + QString::fromLatin1(entry.suffix)).toStdString());
    }
    return std::async(std::launch::async, [names, password = ArchivePassword()] {
        for (const std::string& name : names) {
            std::int32_t handle = 0;
            if (VmxOpen(name, 0, 3, handle, password) == isam::kOk) VmxClose(handle);
        }
    });
}

}  // namespace core::store
