// The splash's start picture is drawn once and kept: the next start reads it instead of drawing
// it, a kept picture of another key is never shown, and one that no longer matches its drawing
// is replaced once the start-up is over.
#include "core/windows/start_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/windows/kept_pictures.h"
#include "platform/picture_file.h"

namespace core {
namespace {

class StartPictureTest : public ::testing::Test {
protected:
    void SetUp() override { SetKeptPictureFolder(dir_.path()); }
    void TearDown() override {
        WaitForKeptPictures();
        SetKeptPictureFolder({});
    }
    static ino_t Inode(const QString& path) {
        struct stat info {};
        return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }
    QString KeptFile() const { return dir_.filePath("start-picture"); }
    // A picture of the start picture's size that is not the start picture.
    static QImage Stale() {
        QImage stale = DrawStartPicture();
        stale.fill(Qt::darkRed);
        return stale;
    }

    QTemporaryDir dir_;
};

TEST_F(StartPictureTest, DrawnOnceThenReadBackAsDrawn) {
    const QImage first = StartPicture();
    EXPECT_FALSE(StartPictureWasKept());
    EXPECT_EQ(first, DrawStartPicture());
    EXPECT_EQ(first.size(), QSize(400, 263));
    WaitForKeptPictures();  // the picture is written beside the start

    const QImage second = StartPicture();
    EXPECT_TRUE(StartPictureWasKept());
    EXPECT_EQ(second, first);
}

TEST_F(StartPictureTest, APictureKeptUnderAnotherKeyIsNeverShown) {
    ASSERT_TRUE(
        platform::WritePictureFile(KeptFile(), StartPictureKey() + "another build", Stale()));
    EXPECT_EQ(StartPicture(), DrawStartPicture());
    EXPECT_FALSE(StartPictureWasKept());
    WaitForKeptPictures();
    EXPECT_EQ(platform::ReadPictureFile(KeptFile(), StartPictureKey()), DrawStartPicture());
}

TEST_F(StartPictureTest, AKeptPictureThatNoLongerMatchesItsDrawingIsReplacedAfterTheStart) {
    // What the key cannot tell (a font setting it does not name) shows at one start at most.
    ASSERT_TRUE(platform::WritePictureFile(KeptFile(), StartPictureKey(), Stale()));
    EXPECT_EQ(StartPicture(), Stale());
    ASSERT_TRUE(StartPictureWasKept());
    CheckKeptStartPicture();
    WaitForKeptPictures();
    EXPECT_EQ(StartPicture(), DrawStartPicture());
    EXPECT_TRUE(StartPictureWasKept());
}

TEST_F(StartPictureTest, AKeptPictureThatStillMatchesIsLeftAsItIs) {
    StartPicture();
    WaitForKeptPictures();
    StartPicture();
    ASSERT_TRUE(StartPictureWasKept());
    const ino_t written = Inode(KeptFile());  // a file written again is a new file
    CheckKeptStartPicture();
    WaitForKeptPictures();
    EXPECT_EQ(Inode(KeptFile()), written);
}

}  // namespace
}  // namespace core
