/*
 * Reads a small file whole into a string, its size checked by the open and again on the bytes that
 * came.
 */
#include "isam/beside_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "isam/beside_open.h"
#include "isam/file_in_the_way.h"
#include "isam/isam.h"
#include "isam/status_map.h"

namespace isam::detail {

int ReadBeside(const std::string& path, long long limit, std::string& content) {
    content.clear();
    int fd = -1;
    int status = OpenBesideStatus(path, O_RDONLY, fd, limit);
    if (status != kOk) return status;
    // Grown since the open's check: read no further than the limit.
    const int error = ReadUpTo(fd, limit, content);
    // ReadUpTo hands its errno back as a value, so this close cannot overwrite it.
    close(fd);
    if (error != 0) return FromErrno(error);
    if (content.size() > static_cast<std::size_t>(limit)) {
        NoteFileInTheWay(path.c_str(), FileInTheWay::What::TooLarge);
        return kFileInTheWay;
    }
    return kOk;
}

int ReadUpTo(int fd, long long limit, std::string& content) {
    content.clear();
    const auto bound = static_cast<std::size_t>(limit);
    char buffer[4096];
    // Equality reads on: with a limit of 4096, a full first buffer needs a second read, where 0
    // bytes means the file fits and one more byte makes it too large.
    while (content.size() <= bound) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace isam::detail
