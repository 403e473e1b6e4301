// The data folder's folders reached through descriptors (folder/data_folder.h): each part
// opened without following a link, and every file made relative to the folder's descriptor,
// so that a folder swapped for a link after it was reached leads nothing outside.
#include "folder/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

TEST(DataFolderTest, EachPartIsReachedWithoutALinkAndTheFailingPartIsNamed) {
    QTemporaryDir data, outside;
    ASSERT_TRUE(QDir(data.path()).mkpath("Immagini/2026"));
    ASSERT_TRUE(QFile::link(outside.path(), data.filePath("Linked")));
    ASSERT_TRUE(QFile::link(data.filePath("Loop"), data.filePath("Loop")));
    QFile file(data.filePath("File"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(mkfifo(QFile::encodeName(data.filePath("Pipe")).constData(), 0600), 0);
    struct Case {
        std::vector<std::string> parts;
        bool make;
        int error;        // 0: reached
        QString failing;  // the folder named by failedAt(), below the data folder
    };
    const Case cases[] = {
        {{"Immagini", "2026"}, false, 0, "Immagini/2026"},
        {{"Immagini", "2027", "01"}, true, 0, "Immagini/2027/01"},
        {{"Immagini", "2028"}, false, ENOENT, "Immagini/2028"},
        {{"Linked", "2026"}, true, ELOOP, "Linked"},
        {{"Loop"}, false, ELOOP, "Loop"},
        {{"File", "x"}, true, ENOTDIR, "File"},
        {{"Pipe"}, true, ENOTDIR, "Pipe"},  // never waited on
        {{"Immagini", ".."}, false, EINVAL, "Immagini/.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing.toStdString());
        const folder::FolderHandle folder =
            folder::FolderHandle::Open(Native(data.path()), c.parts, c.make);
        EXPECT_EQ(folder.open(), c.error == 0);
        EXPECT_EQ(folder.error(), c.error);
        EXPECT_EQ(folder.path(), Native(data.filePath(c.failing)));
    }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());

    // The data folder itself: a link there, or a loop, is not reached.
    for (const char* root : {"Linked", "Loop", "Absent"}) {
        const folder::FolderHandle folder = folder::FolderHandle::Open(Native(data.filePath(root)));
        EXPECT_FALSE(folder.open()) << root;
        EXPECT_EQ(folder.failedAt(), Native(data.filePath(root)));
    }
}

// The folder is held: whatever is put at its name afterwards, a file made, renamed and
// removed through the handle stays in the folder that was reached.
TEST(DataFolderTest, AFolderSwappedForALinkAfterItWasReachedLeadsNothingOutside) {
    QTemporaryDir data, outside;
    ASSERT_TRUE(QDir(data.path()).mkdir("Temp"));
    const folder::FolderHandle temp = folder::FolderHandle::Open(Native(data.path()), {"Temp"});
    ASSERT_TRUE(temp.open());
    ASSERT_TRUE(QDir(data.path()).rename("Temp", "Temp.held"));
    ASSERT_TRUE(QFile::link(outside.path(), data.filePath("Temp")));

    const int fd = temp.OpenFile("page.tmp~", O_WRONLY | O_CREAT | O_EXCL);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "x", 1), 1);
    close(fd);
    EXPECT_EQ(temp.Rename("page.tmp~", "page.jpg"), 0);
    EXPECT_EQ(temp.MakeFolder("2026"), 0);
    struct stat info {};
    EXPECT_EQ(temp.Stat("page.jpg", info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(temp.Entries().size(), 2u);

    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data.filePath("Temp.held/page.jpg")));
    EXPECT_EQ(temp.Unlink("page.jpg"), 0);
    EXPECT_FALSE(QFileInfo::exists(data.filePath("Temp.held/page.jpg")));
}

// A folder removed with its content: a link inside is removed, its target kept.
TEST(DataFolderTest, ATreeIsRemovedWithoutFollowingTheLinksInside) {
    QTemporaryDir data, outside;
    ASSERT_TRUE(QDir(data.path()).mkpath("Temp/staging/inner"));
    QFile kept(outside.filePath("kept"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    ASSERT_TRUE(QFile::link(outside.path(), data.filePath("Temp/staging/folder")));
    ASSERT_TRUE(QFile::link(outside.filePath("kept"), data.filePath("Temp/staging/inner/file")));
    const folder::FolderHandle temp = folder::FolderHandle::Open(Native(data.path()), {"Temp"});
    EXPECT_EQ(temp.RemoveTree("staging"), 0);
    EXPECT_FALSE(QFileInfo::exists(data.filePath("Temp/staging")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("kept")));
}

}  // namespace
