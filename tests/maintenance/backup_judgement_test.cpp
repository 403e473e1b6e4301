// The backup's judgement of what it zips by the restore's own checks, made without extracting
// anything: what the restore refuses, the backup refuses in the restore's words and never tells
// made; it needs no room on the data folder's disk; the system's temporary folder that cannot
// take a company's copy is named with the room it needs; and a backup killed while it judges
// leaves nothing that the next backup does not sweep.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/records/codec.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "maintenance/backup.h"
#include "maintenance/backup_judgement.h"
#include "maintenance/restore.h"
#include "maintenance_fixture.h"
#include "platform/zip_file.h"

namespace maintenance::test {
namespace {

// The folder's entries, hidden ones too.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// TMPDIR pointed at `folder` while the scope lives: the system's temporary folder the
// backup's stage goes to.
class TempFolderAt {
public:
    explicit TempFolderAt(const QString& folder) : kept_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolderAt() {
        if (kept_.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", kept_);
    }
    TempFolderAt(const TempFolderAt&) = delete;
    TempFolderAt& operator=(const TempFolderAt&) = delete;

private:
    QByteArray kept_;
};

class BackupJudgementTest : public MaintenanceTest {
protected:
    BackupJudgementTest() : temp_(stage.path()) {}
    ~BackupJudgementTest() override { SetFreeSpaceProbe({}); }

    BackupRequest Request(bool wholeDirectory) const {
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.wholeDirectory = wholeDirectory;
        request.zipPath = target.filePath(wholeDirectory ? "Tutto.zip" : "Azienda.zip");
        return request;
    }

    // The restore's refusal of a zip of the files the backup takes, made without any judge.
    QString RestoresRefusal(bool wholeDirectory) {
        const QStringList files =
            FilesOfItemList(BackupItemList(dir(), {"AB", "2024", true, wholeDirectory}));
        std::vector<QByteArray> bytes;
        bytes.reserve(static_cast<std::size_t>(files.size()));
        std::vector<platform::ZipInput> inputs;
        for (const QString& file : files) {
            QFile in(file);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
            const QByteArray& data = bytes.emplace_back(in.readAll());
            platform::ZipInput& input = inputs.emplace_back();
            input.entryName = EntryNameOf(file).toStdString();
            input.size = std::uint64_t(data.size());
            input.reader = [&data](std::uint64_t offset, void* buffer, std::size_t size,
                                   std::size_t& got) {
                got = offset < std::uint64_t(data.size())
                          ? std::min<std::size_t>(size, std::size_t(data.size()) - offset)
                          : 0;
                std::memcpy(buffer, data.constData() + offset, got);
                return true;
            };
        }
        QTemporaryDir zips, elsewhere;
        const QString zip = zips.filePath("senza giudizio.zip");
        EXPECT_TRUE(platform::WriteZip(zip.toStdString(), inputs).ok());
        return RefusalReason(RestoreBackup({zip, elsewhere.path(), true}));
    }

    // The room a whole-folder backup's stage needs for company AB: its databases and logs.
    QString RoomOfAB() const {
        std::uint64_t bytes = 0;
        for (const QFileInfo& file : QDir(dir()).entryInfoList(QDir::Files)) {
            const BackupFile kind = KindOfBackupFile(file.fileName());
            const bool ofAB = file.fileName().startsWith("AB") || file.fileName().mid(4, 2) == "AB";
            if (ofAB && (kind == BackupFile::ArchiveData || kind == BackupFile::ActivityLog))
                bytes += std::uint64_t(file.size());
        }
        const std::uint64_t tenths = (bytes + 99999) / 100000;
        return QString("%1,%2 MB").arg(tenths / 10).arg(tenths % 10);
    }

    QTemporaryDir target, stage;

private:
    TempFolderAt temp_;
};

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Records planted in archives past the store's judgement (and the library's own rule of an
// indexed text's length, as another program could write them), each taken back when the object
// ends (the record it replaced put back, or none).
class Planted {
public:
    Planted() = default;
    ~Planted() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    }
    Planted(const Planted&) = delete;
    Planted& operator=(const Planted&) = delete;

    template <class R>
    void Plant(const QString& archive, const std::string& id, const R& record) {
        const std::string name = archive.toStdString();
        std::int32_t handle = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, handle, ""), isam::kOk);
        std::string key = id, second, found;
        isam::Record kept;
        const bool had = VmxGet(handle, 0, 0, key, second, found, kept) == isam::kOk;
        const isam::testing::TextsBeyondIndexes planting;
        ASSERT_EQ(VmxPut(handle, id, core::records::Encode(record), 0), isam::kOk);
        ASSERT_EQ(VmxClose(handle), isam::kOk);
        undo_.push_back([name, id, had, kept] {
            std::int32_t h = 0;
            ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), isam::kOk);
            EXPECT_EQ(had ? VmxPut(h, id, kept, 0) : VmxDelete(h, id), isam::kOk);
            VmxClose(h);
        });
    }

private:
    std::vector<std::function<void()>> undo_;
};

// A value the restore refuses, planted in an archive of each group a backup reads (a year's, the
// company's own, a common one), makes the company backup and the whole-folder backup refuse
// their zip in the restore's own words, before the zip is made: no zip, no date recorded,
// nothing left in "Temp" or in the system's temporary folder. Without the value the same backups
// are made.
TEST_F(BackupJudgementTest, WhatTheRestoreRefusesIsRefusedInItsWordsAndNeverToldMade) {
    const QString data = dir();
    const struct {
        const char* what;
        std::function<void(Planted&)> plant;
    } cases[] = {
        {"a protocol longer than its field",
         [&](Planted& planted) {
             core::PurchaseVatRowRecord line;
             line.protocol = "200001";
             planted.Plant(data + "2024ABia", " 17", line);
         }},
        {"an amount of 1e300",
         [&](Planted& planted) {
             core::SalesVatRowRecord line;
             line.taxableAmount = 1e300;
             planted.Plant(data + "2024ABiv", "00000001", line);
         }},
        {"a NaN in the company's own fixed assets",
         [&](Planted& planted) {
             core::FixedAssetRecord asset;
             asset.assetDescription = "Tornio";
             asset.cost = std::nan("");
             planted.Plant(data + "ABba", "00001", asset);
         }},
        {"a VAT code twice",
         [&](Planted& planted) {
             core::VatCodeRecord code;
             code.code = "ZZ";
             planted.Plant(data + "civa", "23", code);
             code.code = "zz";
             planted.Plant(data + "civa", "24", code);
         }},
    };
    for (const auto& c : cases) {
        Planted planted;
        c.plant(planted);
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (whole ? ", the whole folder" : ", the company"));
            const QString restore = RestoresRefusal(whole);
            ASSERT_FALSE(restore.isEmpty());
            const QStringList temp = Entries(data + "Temp");
            const BackupOutcome outcome = RunBackup(Request(whole));
            EXPECT_EQ(outcome.result, BackupResult::ZipFailed);
            EXPECT_EQ(outcome.zipFailure, platform::ZipFailure::Judged);
            EXPECT_EQ(BackupStopText(outcome),
                      "Il file di backup non potrebbe essere ripristinato: " + restore);
            EXPECT_TRUE(Entries(target.path()).isEmpty());
            EXPECT_FALSE(QFile::exists(data + "2024ABBK.DAT"));
            EXPECT_EQ(Entries(data + "Temp"), temp);
            EXPECT_TRUE(Entries(stage.path()).isEmpty());
            EXPECT_TRUE(SessionOpen());
        }
    }
    for (const bool whole : {false, true}) {
        const BackupOutcome outcome = RunBackup(Request(whole));
        EXPECT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
    }
}

// What another program adds to an archive's database (the sqlite3 shell, a database browser):
// the restore refuses the archive naming what stands there, and the company backup and the
// whole-folder backup refuse their zip in the same words.
TEST_F(BackupJudgementTest, AnArchiveAnotherProgramChangedIsRefusedNamingWhatStandsThere) {
    const QString data = dir();
    const struct {
        const char* archive;
        const char* plant;
        const char* undo;
        const char* named;
    } cases[] = {
        {"2024ABia",
         "CREATE TRIGGER pulisci AFTER INSERT ON records BEGIN "
         "DELETE FROM records WHERE rowid <> NEW.rowid; END",
         "DROP TRIGGER pulisci", "un trigger \"pulisci\" che il programma non crea"},
        {"ABba", "CREATE INDEX per_costo ON records(f3)", "DROP INDEX per_costo",
         "un indice \"per_costo\" che il programma non crea"},
        {"gg", "CREATE VIEW agenda AS SELECT id FROM records", "DROP VIEW agenda",
         "una vista \"agenda\" che il programma non crea"},
    };
    const auto run = [&](const QString& archive, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(data + archive + ".ISD").constData(), &db),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    for (const auto& c : cases) {
        run(c.archive, c.plant);
        const QString refusal = QStringLiteral("archivio %1 con %2").arg(c.archive, c.named);
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.archive) + (whole ? ", the whole folder" : ", the company"));
            EXPECT_EQ(RestoresRefusal(whole), refusal);
            const BackupOutcome outcome = RunBackup(Request(whole));
            EXPECT_EQ(outcome.result, BackupResult::ZipFailed);
            EXPECT_EQ(BackupStopText(outcome),
                      "Il file di backup non potrebbe essere ripristinato: " + refusal);
            EXPECT_TRUE(Entries(target.path()).isEmpty());
            EXPECT_TRUE(SessionOpen());
        }
        run(c.archive, c.undo);
    }
}

// A data folder's disk with 16 MB free does not stop a backup whose zip goes to a disk with
// room: nothing of the check is written beside the data.
TEST_F(BackupJudgementTest, ABackupBesideAFullDataDiskIsMadeWhenTheZipsDiskHasRoom) {
    const QString data = dir();
    SetFreeSpaceProbe([data](const QString& folder) -> std::uint64_t {
        return (folder + "/").startsWith(data) ? 16ull << 20 : 1ull << 40;
    });
    for (const bool whole : {false, true}) {
        const BackupOutcome outcome = RunBackup(Request(whole));
        EXPECT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        QTemporaryDir elsewhere;
        EXPECT_EQ(RestoreBackup({Request(whole).zipPath, elsewhere.path(), true}).result,
                  RestoreResult::Done);
    }
}

// The system's temporary folder, where a whole-folder backup copies a company at a time, without
// room for a company, absent, or a file or a pipe in its place: the backup is not made, and the
// message names the folder (what stands there), the room the company needs, and what to do.
TEST_F(BackupJudgementTest, ATemporaryFolderThatCannotTakeACompanyIsNamedWithTheRoom) {
    const QString room = RoomOfAB();
    const QString full = stage.path(), absent = stage.filePath("manca"),
                  file = stage.filePath("un file"), pipe = stage.filePath("una pipe");
    Write(file, "x");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString copies = "\": il backup di tutti gli archivi vi copia un'azienda alla volta e ne "
                           "richiede " + room + " liberi. ";
    const QString orTmpdir = ", oppure indicare un'altra cartella nella variabile d'ambiente "
                             "TMPDIR, e ripetere il backup.";
    const struct {
        QString folder;
        QString said;
    } cases[] = {
        {full, "Spazio insufficiente nella cartella temporanea del sistema \"" + full + copies +
                   "Liberare spazio sul suo disco" + orTmpdir},
        {absent, "Manca la cartella temporanea del sistema \"" + absent + copies + "Crearla" +
                     orTmpdir},
        {file, "Al posto della cartella temporanea del sistema \"" + file + "\" c'è un file" +
                   copies.mid(1) + "Mettere una cartella al suo posto" + orTmpdir},
        {pipe, "Al posto della cartella temporanea del sistema \"" + pipe + "\" c'è una pipe" +
                   copies.mid(1) + "Mettere una cartella al suo posto" + orTmpdir},
    };
    SetFreeSpaceProbe([full](const QString& folder) -> std::uint64_t {
        return folder == full ? 4096 : 1ull << 40;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const TempFolderAt temp(c.folder);
        const BackupOutcome outcome = RunBackup(Request(true));
        EXPECT_EQ(outcome.result, BackupResult::TempFolder);
        EXPECT_EQ(BackupStopText(outcome), c.said);
        EXPECT_TRUE(Entries(target.path()).isEmpty());
        EXPECT_TRUE(SessionOpen());
    }
    EXPECT_EQ(Entries(full), QStringList{"un file"});
}

// A backup killed as it judges an archive - of the common archives, of the company's own, of a
// year - leaves nothing in the data folder, in its "Temp" or in the system's temporary folder, and
// beside the zip only what the next backup of that zip removes.
TEST_F(BackupJudgementTest, ABackupKilledWhileItJudgesLeavesNothingTheNextDoesNotSweep) {
    const QString data = dir();
    const BackupRequest request = Request(true);
    for (const char* archive : {"civa", "ABba", "2024ABiv"}) {
        SCOPED_TRACE(archive);
        const auto before = Folder(data);
        auto child = Workstation([&](ChildProcess& self) {
            data_->OpenSession("AB");
            testing::OnArchiveJudged([&](const QString& judged) {
                if (judged == archive) kill(getpid(), SIGKILL);
            });
            self.Send(static_cast<std::int32_t>(RunBackup(request).result));
        });
        EXPECT_EQ(child->Receive(), ChildProcess::kGone) << "killed as it judged";
        EXPECT_EQ(Folder(data), before);
        EXPECT_TRUE(Entries(data + "Temp").isEmpty() || !QFile::exists(data + "Temp"));
        EXPECT_TRUE(Entries(stage.path()).isEmpty());
        for (const QString& left : Entries(target.path()))
            EXPECT_TRUE(left.startsWith("Tutto.zip.part~")) << left.toStdString();
        const BackupOutcome outcome = RunBackup(request);
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        EXPECT_EQ(Entries(target.path()), QStringList{"Tutto.zip"});
        QFile::remove(request.zipPath);
        QFile::remove(data + "2024ABBK.DAT");
    }
}

}  // namespace
}  // namespace maintenance::test
