// An archive's database is taken at the size SQLite takes it to be, by the backup and by the
// restore alike: the size its header states when SQLite trusts it - never a byte of what its
// file holds beyond, never more written than it states -, else its file's.
#include <unistd.h>

#include <QDir>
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
// no database, or less than it states, as a damaged archive.
TEST_F(StatedSizeTest, ADatabaseEntryOfAnotherSizeThanItStatesIsRefused) {
    const QByteArray database = saved.at("2024ABpc.ISD");
    QByteArray noDatabase = database;
    noDatabase.replace(0, 16, QByteArray(16, 'x'));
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
        {"no database", noDatabase, RestoreResult::DamagedArchive, "2024ABpc",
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

// A database whose header states no size SQLite takes - none at all, or one for another change
// counter than its own - is read by SQLite at its file's size: backed up at that size, taken by
// the restore and brought back whole. One whose header states more than its file holds, which
// SQLite refuses as damaged, stops the backup naming the file.
TEST_F(StatedSizeTest, ADatabaseIsBackedUpAtTheSizeSQLiteTakesItToBe) {
    const QString chart = dir() + "2024ABpc.ISD";
    const auto records = ArchiveSnapshot(dir() + "2024ABpc");
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray database = file.readAll();
    file.close();
    const int pageSize = (uchar(database[16]) << 8) | uchar(database[17]);
    QByteArray noSize = database, otherCounter = database;
    noSize.replace(28, 4, QByteArray(4, '\0'));
    otherCounter[95] = char(otherCounter[27] + 1);
    const struct {
        const char* what;
        QByteArray content;
        bool taken;
    } cases[] = {
        {"no size stated", noSize, true},
        {"a size for another counter", otherCounter, true},
        {"more stated than the file holds", database.left(database.size() - pageSize), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.content), c.content.size());
        file.close();
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.zipPath = backups.filePath("sized.zip");
        const BackupOutcome outcome = RunBackup(request);
        if (!c.taken) {
            EXPECT_EQ(outcome.result, BackupResult::ZipFailed);
            EXPECT_EQ(BackupStopText(outcome), "Non è possibile leggere il file \"" +
                                                   QDir::toNativeSeparators(chart) + "\".");
            continue;
        }
        EXPECT_EQ(ArchiveSnapshot(dir() + "2024ABpc"), records) << "the database reads as before";
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        QTemporaryDir out;
        const RestoreOutcome restored = RestoreBackup({request.zipPath, out.path(), true});
        ASSERT_EQ(restored.result, RestoreResult::Done) << RefusalReason(restored).toStdString();
        EXPECT_EQ(QFileInfo(out.filePath("2024ABpc.ISD")).size(), c.content.size());
        EXPECT_EQ(ArchiveSnapshot(out.filePath("2024ABpc")), records);
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(database), database.size());
}

// A database whose file is extended sparse past what SQLite wrote and taken at that size - its
// header's size not trusted (SQLite then takes the file's), or one trusted and stating 2^31-1
// pages - holds none of the data it states: no backup copies it as zeros, into the stage or the
// zip. Both backups are refused before anything is copied, naming the file and the size it
// states, with what to do; the file is left as it stands.
TEST_F(StatedSizeTest, ADatabaseThatDoesNotHoldTheSizeItStatesIsRefusedBeforeAnythingIsCopied) {
    const QString chart = dir() + "2024ABpc.ISD";
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray database = file.readAll();
    file.close();
    const std::uint32_t pageSize = (uchar(database[16]) << 8) | uchar(database[17]);
    QByteArray untrusted = database, mostPages = database;
    untrusted[95] = char(untrusted[27] + 1);
    mostPages.replace(28, 4, QByteArray("\x7f\xff\xff\xff", 4));
    const struct {
        const char* what;
        QByteArray header;
        qint64 size;
        const char* stated;
    } cases[] = {
        {"sparse to 2 GiB, its size not trusted", untrusted, 2ll << 30, "2.147,5 MB"},
        {"2^31-1 pages stated and trusted", mostPages, 0x7fffffffll * pageSize, "8.796.093,1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.header), c.header.size());
        file.close();
        ASSERT_EQ(truncate(QFile::encodeName(chart).constData(), c.size), 0);
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(whole ? "the whole folder" : "the company");
            BackupRequest request;
            request.companyName = "ROSSI SRL";
            request.year = "2024";
            request.wholeDirectory = whole;
            request.zipPath = backups.filePath("sparse.zip");
            std::vector<std::string> read;
            platform::testing::OnEntryRead([&](const std::string& entry) { read.push_back(entry); });
            const BackupOutcome outcome = RunBackup(request);
            platform::testing::OnEntryRead({});
            EXPECT_EQ(outcome.result, BackupResult::Sparse);
            EXPECT_TRUE(read.empty()) << "the zip began";
            EXPECT_EQ(BackupStopText(outcome),
                      "Il file \"" + QDir::toNativeSeparators(chart) +
                          "\" dichiara un archivio di " + c.stated +
                          ", ma non ne contiene i dati: non è un archivio come il programma lo "
                          "scrive, e il backup non lo copia. Eseguire \"Ricostruzione indici "
                          "archivi\", che rifà l'archivio con i suoi dati, e ripetere il backup.");
            EXPECT_FALSE(QFileInfo::exists(request.zipPath));
        }
        EXPECT_EQ(QFileInfo(chart).size(), c.size) << "the file is left as it stands";
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(database), database.size());
}

}  // namespace
}  // namespace maintenance::test
