// The staging folders of restores as a start (or another restore) finds them in "Temp": a
// running restore's, or one still being made, is left; one a killed restore left is removed.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/store/interrupted_restore.h"
#include "isam/isam.h"
#include "maintenance_fixture.h"

namespace maintenance::test {
namespace {

using RestoreStagingTest = MaintenanceTest;

TEST_F(RestoreStagingTest, AStartLeavesALiveRestoresStagingAndRemovesADeadOnes) {
    const QString temp = dir() + "Temp/";
    ASSERT_TRUE(QDir().mkpath(temp));
    const core::store::RestoreStaging live(dir());
    ASSERT_TRUE(live.valid());
    const QStringList made = QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith("ripristino-") && !made[0].endsWith('~')) << "named once held";

    const struct {
        const char* folder;
        bool heldFile;  // with its held file, which no process locks
        bool left;
    } cases[] = {
        {"ripristino-abc123~", false, true},   // another workstation's, being made
        {"ripristino-abc124~", true, false},   // killed once its held file was made
        {"ripristino-abc125", true, false},    // killed while it ran
        {"ripristino-abc126", false, false},   // made without a held file by an earlier program
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkpath(temp + c.folder));
        QFile staged(temp + c.folder + "/2024ABpc.ISD");
        ASSERT_TRUE(staged.open(QIODevice::WriteOnly));
        if (c.heldFile) {
            QFile held(temp + c.folder + "/.in-uso");
            ASSERT_TRUE(held.open(QIODevice::WriteOnly));
        }
    }
    // A link at the held file's name leads to nothing of a restore: left as it stands.
    ASSERT_TRUE(QDir().mkpath(temp + "ripristino-abc127"));
    ASSERT_EQ(symlink("/etc/passwd", QFile::encodeName(temp + "ripristino-abc127/.in-uso").constData()), 0);
    // Empty, under the making name: a restore killed before its held file left it; only a
    // folder of that whole shape, never a link, a file or a folder of another name.
    QTemporaryDir outside;
    enum What { EmptyFolder, LinkToEmptyFolder, File };
    const struct {
        const char* name;
        What what;
        bool left;
    } empty[] = {
        {"ripristino-abc128~", EmptyFolder, false},
        {"ripristino-abc12~", EmptyFolder, true},    // five letters
        {"ripristino-abc1289~", EmptyFolder, true},  // seven
        {"ripristino-abc.12~", EmptyFolder, true},
        {"ripristino-abc129", EmptyFolder, false},  // no held file: removed as before
        {"ripristino-abc130~", LinkToEmptyFolder, true},
        {"ripristino-abc131~", File, true},
    };
    for (const auto& e : empty) {
        const QString path = temp + e.name;
        if (e.what == EmptyFolder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (e.what == LinkToEmptyFolder) {
            ASSERT_TRUE(QFile::link(outside.path(), path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    data_->CloseSession();
    EXPECT_EQ(core::store::CompleteInterruptedRestores(dir()), isam::kOk);
    data_->OpenSession("AB");
    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo::exists(temp + c.folder), c.left) << c.folder;
    }
    for (const auto& e : empty) {
        EXPECT_EQ(QFileInfo(temp + e.name).exists() || QFileInfo(temp + e.name).isSymLink(), e.left)
            << e.name;
    }
    EXPECT_TRUE(QDir(outside.path()).exists());
    EXPECT_TRUE(QFileInfo::exists(temp + "ripristino-abc127"));
    EXPECT_TRUE(QFileInfo::exists(temp + made[0] + "/.in-uso")) << "the live restore's, held";
}

// A restore whose staging folder, still empty under its making name, another workstation's
// start removes makes another, and restores.
TEST_F(RestoreStagingTest, AStagingFolderRemovedWhileMadeIsMadeAgain) {
    const QString temp = dir() + "Temp/";
    ASSERT_TRUE(QDir().mkpath(temp));
    int removed = 0;
    core::store::testing::OnStagingFolderMade([&](const std::string& making) {
        if (removed++ == 0) {
            EXPECT_TRUE(making.ends_with("~"));
            EXPECT_TRUE(QDir(temp).rmdir(QString::fromStdString(making)));
        }
    });
    {
        const core::store::RestoreStaging staging(dir());
        core::store::testing::OnStagingFolderMade({});
        EXPECT_TRUE(staging.valid());
        EXPECT_EQ(removed, 2);
        EXPECT_TRUE(QFileInfo::exists(staging.path() + ".in-uso"));
    }
    EXPECT_TRUE(QDir(temp).isEmpty());
}

// A staging folder renamed away while its restore runs, a folder of another user's put at its
// name: the restore empties its own folder through its descriptor and leaves the other one, and
// what it holds, as they stand.
TEST_F(RestoreStagingTest, TheEndRemovesOnlyTheFolderItHolds) {
    const QString temp = dir() + "Temp/";
    ASSERT_TRUE(QDir().mkpath(temp));
    QString name;
    {
        const core::store::RestoreStaging staging(dir());
        ASSERT_TRUE(staging.valid());
        QFile staged(staging.path() + "2024ABpc.ISD");
        ASSERT_TRUE(staged.open(QIODevice::WriteOnly));
        staged.close();
        name = QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
        ASSERT_TRUE(QDir(temp).rename(name, "spostata"));
        ASSERT_TRUE(QDir(temp).mkdir(name));
        QFile theirs(temp + name + "/suo");
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(QFileInfo::exists(temp + name + "/suo"));
    EXPECT_TRUE(QDir(temp + "spostata").isEmpty());
}

}  // namespace
}  // namespace maintenance::test
