// An archive's database is taken at the size its own header states, by the backup and by the
// restore alike: never a byte of what its file holds beyond, never more written than it states.
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "platform/zip_file.h"
#include "restore_fixture.h"

namespace maintenance::test {
namespace {

using StatedSizeTest = RestoreTest;

// A database file of 16 GiB (sparse, as a played-back journal can leave one) whose database
// is a few pages, as SQLite reads it, is backed up at those pages - by a company backup and by
// one of the whole folder - and comes back whole; the folder's file is left as it stands.
TEST_F(StatedSizeTest, AGiantSparseDatabaseIsBackedUpAtTheSizeItStates) {
    const QString chart = dir() + "2024ABpc.ISD";
    const qint64 stated = QFileInfo(chart).size();
    const auto records = ArchiveSnapshot(dir() + "2024ABpc");
    constexpr qint64 kGiant = 16ll << 30;
    ASSERT_EQ(truncate(QFile::encodeName(chart).constData(), kGiant), 0);
    ASSERT_EQ(ArchiveSnapshot(dir() + "2024ABpc"), records) << "the database reads as before";
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the whole folder" : "the company");
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.wholeDirectory = whole;
        request.zipPath = backups.filePath(whole ? "whole.zip" : "company.zip");
        const BackupOutcome outcome = RunBackup(request);
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        platform::ZipReader reader;
        ASSERT_TRUE(reader.Open(request.zipPath.toStdString()));
        std::uint64_t zipped = 0;
        for (const platform::ZipEntry& entry : reader.entries())
            if (QString::fromStdString(entry.name) == Under("2024ABpc.ISD")) zipped = entry.size;
        EXPECT_EQ(zipped, std::uint64_t(stated));

        QTemporaryDir out;
        const RestoreOutcome restored = RestoreBackup({request.zipPath, out.path(), true});
        ASSERT_EQ(restored.result, RestoreResult::Done) << RefusalReason(restored).toStdString();
        EXPECT_EQ(QFileInfo(out.filePath("2024ABpc.ISD")).size(), stated);
        EXPECT_EQ(ArchiveSnapshot(out.filePath("2024ABpc")), records);
    }
    EXPECT_EQ(QFileInfo(chart).size(), kGiant);
}

// A database entry of a backup other than the size its header states is refused before
// anything is extracted: larger, naming the file as larger than the program writes there;
// stating no size, or more than it holds, as a damaged archive.
TEST_F(StatedSizeTest, ADatabaseEntryOfAnotherSizeThanItStatesIsRefused) {
    const QByteArray database = saved.at("2024ABpc.ISD");
    QByteArray unstated = database;
    unstated.replace(28, 4, QByteArray(4, '\0'));
    const struct {
        const char* what;
        QByteArray content;
        RestoreResult result;
        const char* detail;
        const char* reason;
    } cases[] = {
        {"a page beyond", database + QByteArray(4096, '\0'), RestoreResult::LargerThanWritten,
         "2024ABpc.ISD",
         "il file 2024ABpc.ISD del backup è più grande di quanto il programma vi scriva"},
        {"cut short", database.left(database.size() - 1024), RestoreResult::DamagedArchive,
         "2024ABpc", "archivio 2024ABpc danneggiato"},
        {"no size stated", unstated, RestoreResult::DamagedArchive, "2024ABpc",
         "archivio 2024ABpc danneggiato"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Crafted> entries = Saved("gg");
        entries.push_back({Under("2024ABpc.ISD"), c.content});
        entries.push_back({Under("2024ABpc.ISM"), saved.at("2024ABpc.ISM")});
        ExpectRefused(MakeZip(entries), c.result, c.detail, c.reason);
    }
}

}  // namespace
}  // namespace maintenance::test
