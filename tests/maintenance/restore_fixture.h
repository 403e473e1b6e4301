// The fixture of the restore's tests: a backup of the company "AB" of 2024 made at the start,
// the data directory's files as they were then, zips of crafted entries, and the checks that a
// refused restore changed nothing.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance/room_text.h"
#include "maintenance/windows/restore_window.h"
#include "maintenance_fixture.h"

namespace maintenance::test {

class RestoreTest : public MaintenanceTest {
protected:
    RestoreTest() {
        AddChartEntry("00051", "Banca");
        zip = BackUp("Backup archivi ROSSI SRL 2024.zip");
        saved = Folder(dir());
        core::SetLockWaitLimit(std::chrono::milliseconds(100));
    }
    ~RestoreTest() override {
        core::SetLockWaitLimit(std::chrono::milliseconds(10000));
        SetFreeSpaceProbe({});
    }

    // A backup of "ROSSI SRL" 2024 made now, into the file `name` of the backups' folder.
    QString BackUp(const QString& name) {
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.zipPath = backups.path() + "/" + name;
        EXPECT_EQ(RunBackup(request).result, BackupResult::Done);
        return request.zipPath;
    }

    // Shows BACK2, fills it and clicks "OK"; whether the window closed itself.
    bool RestoreInWindow(const QString& file, bool companyList) {
        bool closed = false;
        messages.otherDialogs = [&](QDialog& dialog) {
            auto& window = static_cast<BACK2&>(dialog);
            EXPECT_TRUE(window.Option1->isChecked());
            EXPECT_FALSE(window.text2->isEnabled());
            EXPECT_TRUE(window.Check1->isChecked());
            window.text1->setText(file);
            window.Check1->setChecked(companyList);
            window.command2->click();
            closed = window.result() == QDialog::Accepted;
        };
        BACK2 window;
        core::runtime::ShowModal(window);
        messages.otherDialogs = {};
        return closed;
    }
    // The data directory's files but the activity log and the company list's copy, which
    // every restore past the window's checks writes.
    std::map<QString, QByteArray> DataFiles() const {
        auto files = Folder(dir());
        for (auto it = files.begin(); it != files.end();) {
            if (it->first.endsWith(".isx") || it->first.startsWith("tmpdataz")) it = files.erase(it);
            else ++it;
        }
        return files;
    }
    // A zip of the given entries: name, content, the file type stored, and whether it is
    // stored as it is (else deflated).
    struct Crafted {
        QString name;
        QByteArray content;
        mode_t type = S_IFREG;
        bool stored = false;
    };
    QString MakeZip(const std::vector<Crafted>& entries) {
        const QString path = backups.path() + "/fatto.zip";
        QFile::remove(path);
        int error = 0;
        zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE, &error);
        // The contents stay with the entries until the zip is written: libzip reads them then.
        for (const Crafted& entry : entries) {
            zip_source_t* source = zip_source_buffer(archive, entry.content.constData(),
                                                     zip_uint64_t(entry.content.size()), 0);
            const zip_int64_t i = zip_file_add(archive, entry.name.toUtf8().constData(), source, 0);
            if (i < 0) {
                zip_source_free(source);
                ADD_FAILURE() << "entry not added: " << entry.name.toStdString();
                continue;
            }
            zip_set_file_compression(archive, zip_uint64_t(i), entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
            zip_file_set_external_attributes(archive, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(entry.type | 0644) << 16);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }
    // Makes the entry of the zip at `path` declare `size` bytes, in its local header and in
    // the central directory alike.
    static void DeclareSize(const QString& path, const QString& entryName, quint32 size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QByteArray name = entryName.toUtf8();
        const auto put = [&](qsizetype at) {
            for (int b = 0; b < 4; ++b) bytes[at + b] = char((size >> (8 * b)) & 0xff);
        };
        int patched = 0;
        for (qsizetype at = 0; at + 46 < bytes.size(); ++at) {
            if (bytes.mid(at, 4) == QByteArray("PK\x03\x04", 4) && bytes.mid(at + 30, name.size()) == name) {
                put(at + 22);
                ++patched;
            } else if (bytes.mid(at, 4) == QByteArray("PK\x01\x02", 4) &&
                       bytes.mid(at + 46, name.size()) == name) {
                put(at + 24);
                ++patched;
            }
        }
        ASSERT_EQ(patched, 2) << entryName.toStdString();
        file.seek(0);
        file.write(bytes);
    }
    QString Under(const QString& name) const { return EntryNameOf(dir() + name); }
    // The refusal of a restore of `total` bytes for the room on the disk of `folder`.
    static QString NoRoomReason(const QString& folder, std::uint64_t total) {
        return "spazio insufficiente nella cartella \"" + QDir::cleanPath(folder) +
               "\": il ripristino vi scrive gli archivi del backup e ne richiede " +
               RoomText(total + kRestoreFreeSpaceMargin) +
               " liberi. Liberare spazio sul suo disco e ripetere il ripristino";
    }
    // The refusal's message, the Part's sentence followed by the reason, which the activity
    // log records too.
    static inline const QString kRefused = QStringLiteral("Il ripristino non è stato effettuato: ");
    void ExpectNotRestored(const std::map<QString, QByteArray>& before) {
        ASSERT_FALSE(messages.shown.empty());
        const QString shown = messages.shown.back().text;
        ASSERT_TRUE(shown.startsWith(kRefused)) << shown.toStdString();
        EXPECT_GT(shown.size(), kRefused.size());
        EXPECT_EQ(DataFiles(), before);
        EXPECT_TRUE(Log().contains("Ripristino dati non effettuato " + backups.path()));
        EXPECT_TRUE(Log().contains(" - " + shown.mid(kRefused.size()))) << shown.toStdString();
        EXPECT_TRUE(QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_TRUE(SessionOpen());
    }

    // Entries holding the files of an archive as they were at the backup.
    std::vector<Crafted> Saved(const QString& archive) const {
        return {{Under(archive + ".ISD"), saved.at(archive + ".ISD")},
                {Under(archive + ".ISM"), saved.at(archive + ".ISM")}};
    }
    static bool HasChartEntry(const QString& id) {
        core::ChartEntryRecord entry;
        return ReadById(id, entry) == 0;
    }
    // The refusal of `crafted`, checked through the operation and then through the window.
    void ExpectRefused(const QString& crafted, RestoreResult result, const QString& detail = {},
                       const QString& reason = {}) {
        const auto before = DataFiles();
        const RestoreOutcome outcome = RestoreBackup({crafted, QString(), true});
        EXPECT_EQ(outcome.result, result);
        if (!detail.isEmpty()) {
            EXPECT_EQ(outcome.detail, detail);
        }
        EXPECT_EQ(DataFiles(), before);
        messages.shown.clear();
        EXPECT_TRUE(RestoreInWindow(crafted, true));
        ExpectNotRestored(before);
        if (!reason.isEmpty()) {
            EXPECT_EQ(messages.shown.back().text, kRefused + reason);
        }
    }

    QTemporaryDir backups;
    QString zip;
    std::map<QString, QByteArray> saved;  // the data directory's files at the backup
};

}  // namespace maintenance::test
