// The zip files read back: a zip that cannot be opened because the process met its limit of
// open files says so, so that the restore tells the limit rather than a zip that does not read.
#include "platform/zip_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "support/child_process.h"

namespace {

TEST(ZipFileTest, AZipNotOpenedForTheLimitOfOpenFilesSaysSo) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("Backup.zip").toStdString();
    const std::string bytes = "contenuto";
    platform::ZipInput input;
    input.entryName = "dati/file.txt";
    input.size = bytes.size();
    input.reader = [&](std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got) {
        got = offset < bytes.size() ? std::min<std::size_t>(size, bytes.size() - offset) : 0;
        std::memcpy(buffer, bytes.data() + offset, got);
        return true;
    };
    ASSERT_TRUE(platform::WriteZip(path, {input}).ok());
    platform::ZipReader reader;
    ASSERT_TRUE(reader.Open(path));

    const QString notAZip = folder.filePath("Nota.zip");
    QFile file(notAZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a zip at all");
    file.close();
    EXPECT_FALSE(reader.Open(notAZip.toStdString()));
    EXPECT_EQ(errno, 0) << "the file's content, not the system";

    // In a child: the limit there is the child's.
    ChildProcess child([&](ChildProcess& self) {
        // The limit at the lowest free descriptor: the next open meets it.
        const int lowest = dup(0);
        close(lowest);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(lowest);
        setrlimit(RLIMIT_NOFILE, &limit);
        platform::ZipReader full;
        const bool opened = full.Open(path);
        self.Send(opened ? -1 : errno);
    });
    EXPECT_EQ(child.Receive(), EMFILE);
}

}  // namespace
