#include "maintenance/open_files_limit.h"

#include <dirent.h>
#include <sys/resource.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace maintenance {

QString OpenFilesLimitText(const QString& who) {
    return who + QStringLiteral(
                     " ha raggiunto il limite dei file che il programma può tenere aperti. "
                     "Aumentare il limite dei file aperti del sistema (ulimit -n)");
}

bool OpenFilesLimitMet(int error) { return error == EMFILE || error == ENFILE; }

int FreeDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > rlim_t(INT_MAX))
        return INT_MAX;
    const int most = static_cast<int>(limit.rlim_cur);
    DIR* open = opendir("/proc/self/fd");
    // Not even this one could be opened: none free; or no way to tell: no bound.
    if (open == nullptr) return OpenFilesLimitMet(errno) ? 0 : INT_MAX;
    const int own = dirfd(open);
    int used = 0;
    while (const dirent* entry = readdir(open)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // "." and "..", and the listing's own descriptor, closed right after, do not count.
        if (end != entry->d_name && *end == '\0' && fd != own && fd < most) ++used;
    }
    closedir(open);
    return most - used;
}

}  // namespace maintenance
