// A restore while another user of the data folder renames its staging folder away and puts at
// its name a link to a folder of his - at each call of the VFS in turn, from the staging
// folder's making to its removal: through the checks of the staged archives and their move
// into place. His folder holds archives of the backup's names with a batch killed at its commit
// over them (hot journals and their super-journal): nothing of it is opened by the restore,
// played back or removed, it stays byte for byte, and the restore checks the backup's archives
// and puts them in place as it does without the swap.
#include <sqlite3.h>

#include "core/store/interrupted_restore.h"
#include "isam/disk_calls.h"
#include "isam/isam.h"
#include "isam/sync_count.h"
#include "restore_fixture.h"
#include "support/dead_plain_batch.h"

namespace maintenance::test {
namespace {

const QStringList kArchives = {"2024ABpc", "civa"};

class RestoreSwapTest : public RestoreTest {
protected:
    RestoreSwapTest() {
        for (const QString& archive : kArchives) {
            for (const Crafted& entry : Saved(archive)) staged.push_back(entry);
        }
        swapZip = MakeZip(staged);
        LeaveKilledBatch();
        planted = Folder(theirs.path());
    }
    ~RestoreSwapTest() override { core::store::testing::OnStagingFolderMade({}); }

    // The backup's archives in the other user's folder, left by a batch that wrote the first
    // record of each again and was killed at its commit point.
    void LeaveKilledBatch() {
        for (const auto& [name, bytes] : saved) {
            if (!kArchives.contains(name.chopped(4)) || name.endsWith(".ISF")) continue;
            QFile file(theirs.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ChildProcess batch([&](ChildProcess&) {
            std::vector<std::int32_t> handles;
            for (const QString& archive : kArchives) {
                std::int32_t h = 0;
                VmxOpen(theirs.filePath(archive).toStdString(), 0, 3, h, "");
                handles.push_back(h);
            }
            isam::Batch scope(handles);
            for (std::int32_t h : handles) {
                std::string key, second, id;
                isam::Record record;
                VmxGet(h, 0, 2, key, second, id, record);
                VmxPut(h, id, record, 0);
            }
            sqlite3_vfs* vfs = sqlite3_vfs_find(isam::detail::CountingVfs());
            // The writer dies at the batch's commit point, the super-journal's removal.
            testsupport::dead_plain_batch::gRemove = vfs->xDelete;
            vfs->xDelete = testsupport::dead_plain_batch::RemoveOrDie;
            scope.Commit();
        });
        batch.Wait();
        for (const QString& archive : kArchives)
            ASSERT_TRUE(QFileInfo::exists(theirs.filePath(archive + ".ISD-journal"))) << archive.toStdString();
    }

    // The names of the files of the other user's folder that are not as planted (changed,
    // made, removed).
    QStringList ChangedInTheirs() const {
        auto now = Folder(theirs.path());
        QStringList changed;
        for (const auto& [name, bytes] : planted) {
            if (!now.count(name) || now.at(name) != bytes) changed << name;
            now.erase(name);
        }
        for (const auto& [name, bytes] : now) changed << name;
        return changed;
    }

    QTemporaryDir theirs;
    std::vector<Crafted> staged;
    QString swapZip;
    std::map<QString, QByteArray> planted;
};

// At the n-th call of the VFS from the staging folder's making, n = 1, 2, ... until the folder
// is gone at the n-th call.
TEST_F(RestoreSwapTest, TheRestoreReachesOnlyItsOwnStagingFolder) {
    isam::test::DiskCallShim shim;
    const QString temp = dir() + "Temp/";
    int swaps = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("swapped at call " + std::to_string(n));
        QString making;  // the staging folder's name while it is made; then without "~"
        bool gone = false;
        const auto isFolder = [&](const QString& name) {
            return QFileInfo(temp + name).isDir() && !QFileInfo(temp + name).isSymLink();
        };
        core::store::testing::OnStagingFolderMade([&](const std::string& made) {
            making = QString::fromStdString(made);
            isam::test::PlanAnyCall(n, [&] {
                const QString stage = isFolder(making) ? making : making.chopped(1);
                gone = !isFolder(stage);
                if (gone) return;
                EXPECT_TRUE(QDir(temp).rename(stage, "spostata"));
                EXPECT_TRUE(QFile::link(theirs.path(), temp + stage));
                ++swaps;
            });
        });
        const RestoreOutcome outcome = RestoreBackup({swapZip, QString(), true});
        const bool hit = isam::test::AnyCallHit();
        isam::test::PlanAnyCall(0, {});
        core::store::testing::OnStagingFolderMade({});

        EXPECT_EQ(outcome.result, RestoreResult::Done) << RefusalReason(outcome).toStdString();
        EXPECT_TRUE(HasChartEntry("00051"));
        for (const QString& archive : kArchives)
            EXPECT_FALSE(QFileInfo::exists(dir() + archive + ".ISD-journal"));
        EXPECT_EQ(ChangedInTheirs(), QStringList());
        // The link, under the name it was put at or, put while the folder was being made, under
        // the name the restore gave the folder then.
        for (const QString& name : {making, making.chopped(1)}) {
            if (QFileInfo(temp + name).isSymLink()) QFile::remove(temp + name);
        }
        QDir(temp + "spostata").removeRecursively();
        EXPECT_TRUE(QDir(temp).isEmpty()) << QDir(temp).entryList().join(' ').toStdString();
        if (HasFailure() || !hit || gone) break;
    }
    EXPECT_GT(swaps, 20);
}

}  // namespace
}  // namespace maintenance::test
