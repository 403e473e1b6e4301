// The backup to a folder: what it takes, how it is named and recorded, and that it never
// leaves a half-made zip or a torn archive.
#include "maintenance/backup.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include "core/activity_log.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/file_in_the_way_text.h"
#include "core/record_lock_wait.h"
#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/vat_row_records.h"
#include "core/store/session_records.h"
#include "core/windows/backup_reminder.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "maintenance/restore.h"
#include "maintenance/room_text.h"
#include "maintenance/windows/backup_window.h"
#include "maintenance_fixture.h"
#include "platform/zip_file.h"
#include "support/child_process.h"
#include "support/window_wait_watch.h"

namespace maintenance::test {
namespace {

class BackupTest : public MaintenanceTest {
protected:
    BackupTest() { EXPECT_TRUE(target.isValid()); }
    ~BackupTest() override { platform::InjectZipFault(platform::ZipFault::None); }

    BackupRequest Request(const QString& name = "Backup archivi ROSSI SRL 2024") const {
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.zipPath = target.path() + "/" + name + ".zip";
        return request;
    }
    static QStringList Entries(const QString& zip) {
        platform::ZipReader reader;
        if (!reader.Open(zip.toStdString())) return {"<not a zip>"};
        QStringList names;
        for (const platform::ZipEntry& entry : reader.entries())
            names << QString::fromStdString(entry.name);
        return names;
    }
    QString Entry(const QString& file) const { return EntryNameOf(dir() + file); }
    // The bytes the zip holds for the data folder's `file`.
    QByteArray EntryBytes(const QString& zip, const QString& file) const {
        platform::ZipReader reader;
        if (!reader.Open(zip.toStdString())) return "<not a zip>";
        for (std::size_t i = 0; i < reader.entries().size(); ++i) {
            if (QString::fromStdString(reader.entries()[i].name) != Entry(file)) continue;
            QTemporaryDir out;
            QFile extracted(out.filePath("entry"));
            if (reader.Extract(i, extracted.fileName().toStdString()) !=
                    platform::ZipReader::Extraction::Done ||
                !extracted.open(QIODevice::ReadOnly))
                return "<unreadable>";
            return extracted.readAll();
        }
        return "<none>";
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir target;
};

// What another user of the folder can put at a file's name; kept aside, the file comes back.
enum class Planted { Link, SecondName, Pipe, Huge, Bytes };

class PlantedAt {
public:
    // `outside` is a file outside the data folder that a link or a second name leads to.
    PlantedAt(QString path, Planted planted, const QString& outside)
        : path_(std::move(path)), aside_(path_ + ".aside") {
        EXPECT_TRUE(QFile::rename(path_, aside_));
        const QByteArray name = QFile::encodeName(path_), to = QFile::encodeName(outside);
        switch (planted) {
            case Planted::Link:
                EXPECT_EQ(symlink(to.constData(), name.constData()), 0);
                break;
            case Planted::SecondName:
                EXPECT_EQ(link(to.constData(), name.constData()), 0);
                break;
            case Planted::Pipe:
                EXPECT_EQ(mkfifo(name.constData(), 0600), 0);
                break;
            case Planted::Huge:  // sparse: it costs the disk nothing
                EXPECT_TRUE(QFile::copy(aside_, path_));
                EXPECT_EQ(truncate(name.constData(), 10 * 1024 * 1024), 0);
                break;
            case Planted::Bytes:
                EXPECT_TRUE(QFile::copy(aside_, path_));
                EXPECT_EQ(truncate(name.constData(), 1), 0);
                break;
        }
    }
    ~PlantedAt() {
        unlink(QFile::encodeName(path_).constData());
        EXPECT_TRUE(QFile::rename(aside_, path_));
    }
    PlantedAt(const PlantedAt&) = delete;
    PlantedAt& operator=(const PlantedAt&) = delete;

private:
    const QString path_;
    const QString aside_;
};

TEST_F(BackupTest, ACompanyYearWithTheCommonArchives) {
    const QString d = dir();
    EXPECT_EQ(BackupItemList(d, {"AB", "2024", true, false}),
              "\"" + d + "2024AB??.* \" \"" + d + "AB??.* \" \"" + d + "gg.* \" \"" + d +
                  "civa.* \" \"" + d + "cpag.* \" \"" + d + "param.* \" \"" + d + "dataz.* \" \"" +
                  d + "nn.* \" \"" + d + "parnot.* \"");
    EXPECT_EQ(BackupItemList(d, {"AB", "2024", false, true}), "\"" + d + "*.I??\"");

    ASSERT_TRUE(QFile::exists(core::CompanyArchiveName("ba") + ".ISD"));
    core::gLogMessage = "Prima";
    core::WriteArchiveErrorLog();
    // A user's files the items match are no files of a backup (its restore would refuse them).
    for (const char* stray : {"2024ABno.txt", "gg.bak", "2024ABpc.ISD.old"})
        Write(d + stray, "di un utente");
    const auto handles = SessionHandles();
    const BackupOutcome outcome = RunBackup(Request());
    ASSERT_EQ(outcome.result, BackupResult::Done);
    EXPECT_EQ(outcome.companyCode, "AB");

    QStringList expected = {Entry("2024AB--.isx")};  // by name within an item
    for (const char* suffix :
         {"bp", "cc", "ct", "cx", "ia", "ic", "iv", "pc", "pr", "ra", "sd", "sf", "si", "tt"}) {
        const QString base = QString("2024AB") + suffix;
        if (!QFile::exists(d + base + ".ISD")) continue;
        for (const char* ext : {".ISD", ".ISF", ".ISM"}) expected << Entry(base + ext);
    }
    for (const char* ext : {".ISD", ".ISF", ".ISM"}) expected << Entry(QString("ABba") + ext);
    for (const QString& common : kCommonArchives)
        for (const char* ext : {".ISD", ".ISF", ".ISM"})
            if (QFile::exists(d + common + ext)) expected << Entry(common + ext);
    QStringList entries = Entries(Request().zipPath);
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(entries.first().startsWith(d.mid(1))) << "the path less its leading /";
    EXPECT_FALSE(entries.contains(Entry("2024ACpc.ISD")));

    EXPECT_EQ(FileText(d + "2024ABBK.DAT"), "05/03/2024\r\n");
    EXPECT_TRUE(Log().contains("Effettuato backup ROSSI SRL"));
    EXPECT_NE(SessionHandles(), handles);
    EXPECT_TRUE(SessionOpen());
    EXPECT_EQ(core::store::CompanyInUse().companyName, "ROSSI SRL");
}

TEST_F(BackupTest, TheWholeDirectoryTakesEveryArchiveFile) {
    core::gLogMessage = "Prima";
    core::WriteArchiveErrorLog();
    BackupRequest request = Request("Backup archivi directory Vemla");
    request.wholeDirectory = true;
    ASSERT_EQ(RunBackup(request).result, BackupResult::Done);
    const QStringList entries = Entries(request.zipPath);
    EXPECT_TRUE(entries.contains(Entry("2024ACpc.ISD")));
    EXPECT_TRUE(entries.contains(Entry("dataz.ISM")));
    EXPECT_TRUE(entries.contains(Entry("2024AB--.isx")));
    for (const QString& entry : entries) {
        EXPECT_TRUE(QFileInfo(entry).suffix().startsWith('I', Qt::CaseInsensitive))
            << entry.toStdString();
    }
    EXPECT_EQ(FileText(dir() + "2024ABBK.DAT"), "05/03/2024\r\n");
}

TEST_F(BackupTest, TheWindowChecksTheNameAndTheChoiceBeforeClosingAnything) {
    const auto handles = SessionHandles();
    BACK1 window;
    EXPECT_EQ(window.Combo1->currentText(), "ROSSI SRL");
    EXPECT_EQ(window.Combo2->currentText(), "2024");
    EXPECT_EQ(window.text1->text(), "Backup archivi ROSSI SRL 2024");
    EXPECT_TRUE(window.check2->isChecked());
    ASSERT_TRUE(window.openFolder(target.path()));

    window.text1->setText("Backup.2024");
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Nel nome del file di backup non è possibile utilizzare i "
              "seguenti caratteri:  . * ? < > / | \"");
    EXPECT_EQ(messages.shown[0].title, "Errore");
    // A company that is not in the list is told, the focus left in its box; a year that is not
    // one of the company's only beeps.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const char* company : {"ROSSI", "Azienda inesistente"}) {
        window.Combo1->setEditText(company);
        window.command1->setFocus();
        window.command1->click();
        ASSERT_EQ(messages.shown.size(), 2u) << company;
        EXPECT_EQ(messages.shown[1].text,
                  QString("L'azienda \"%1\" non è nell'elenco delle aziende").arg(company));
        EXPECT_EQ(messages.shown[1].style, core::kStyleExclamation);
        EXPECT_EQ(messages.shown[1].title, "Errore");
        EXPECT_EQ(QApplication::focusWidget(), window.Combo1) << company;
        messages.shown.pop_back();
    }
    window.Combo1->setEditText("ROSSI SRL");
    window.Combo2->setEditText("2031");
    window.command1->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(SessionHandles(), handles) << "nothing was closed";
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());

    window.Combo2->setEditText("2024");
    window.text1->setText("Backup:2024");
    const int before = beeps;
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Operazione effettuata");
    EXPECT_EQ(beeps - before, 2) << "the beep and the message's own";
    EXPECT_TRUE(QFile::exists(target.path() + "/Backup:2024.zip"));

    window.Check1->setChecked(true);  // multi-volume on a drive that is not removable
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[2].text, ZipMessageText(5));
    EXPECT_EQ(messages.shown[2].title, "Vemla");
    EXPECT_EQ(messages.shown[3].text, "Il backup non è stato effettuato");
}

// Enter in the folder list opens the highlighted folder, as a double click does; only the
// button starts the backup.
TEST_F(BackupTest, EnterInTheFolderListOpensTheFolder) {
    ASSERT_TRUE(QDir(target.path()).mkdir("Archivi"));
    BACK1 window;
    window.show();
    ASSERT_TRUE(window.openFolder(target.path()));
    const QString inner = QDir::cleanPath(target.path() + "/Archivi");
    for (int i = 0; i < window.Dir1->count(); ++i)
        if (window.Dir1->item(i)->data(Qt::UserRole).toString() == inner)
            window.Dir1->setCurrentRow(i);
    window.Dir1->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(window.Dir1, key);
        EXPECT_EQ(window.targetFolder(), inner);
        EXPECT_EQ(window.Dir1->currentItem()->text(), "Archivi")
            << "the open folder, the last of its chain";
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QDir(inner).entryList(QDir::Files).isEmpty()) << "no backup was made";
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(window.isVisible());
}

// Enter in the company or the year box, typed into or not, presses OK as it does in the
// window's other fields.
TEST_F(BackupTest, EnterInTheCompanyOrYearBoxMakesTheBackup) {
    BACK1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.openFolder(target.path()));
    const struct {
        QComboBox* box;
        const char* typed;
    } cases[] = {{window.Combo1, ""}, {window.Combo1, "ROS"}, {window.Combo2, ""}};
    int made = 0;
    for (const auto& c : cases) {
        window.text1->setText(QString("Backup %1").arg(++made));
        c.box->setFocus();
        if (*c.typed) {
            c.box->lineEdit()->selectAll();
            QTest::keyClicks(c.box, c.typed);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(messages.shown.size(), std::size_t(made)) << c.box->objectName().toStdString();
        EXPECT_EQ(messages.shown.back().text, "Operazione effettuata");
        EXPECT_TRUE(QFile::exists(target.path() + QString("/Backup %1.zip").arg(made)));
        EXPECT_EQ(window.Combo1->currentText(), "ROSSI SRL");
    }
}

// A company typed that is not in the list, then Enter: the window says so and the focus stays
// in the company's box, its text as typed, for the user to put right.
TEST_F(BackupTest, ACompanyTypedThatIsNotInTheListIsToldAndKeepsTheFocus) {
    BACK1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.openFolder(target.path()));
    window.Combo1->setFocus();
    window.Combo1->lineEdit()->selectAll();
    QTest::keyClicks(window.Combo1, "BIANCHI SNC");
    QTest::keyClick(window.Combo1, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "L'azienda \"BIANCHI SNC\" non è nell'elenco delle aziende");
    EXPECT_EQ(QApplication::focusWidget(), window.Combo1);
    EXPECT_EQ(window.Combo1->currentText(), "BIANCHI SNC");
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty()) << "no backup was made";
}

// A company named with dots, as most are: the name the window proposes leaves out the
// characters a typed name may not hold, and OK takes it as it stands.
TEST_F(BackupTest, TheProposalForACompanyNamedWithDotsIsTaken) {
    core::CompanyRecord company = core::store::CompanyInUse();
    company.companyName = "Studio Ing. Rossi S.r.l.";
    ASSERT_EQ(core::store::Store("AB", company), 0);
    core::store::KeepCompanyInUse(company);
    BACK1 window;
    EXPECT_EQ(window.Combo1->currentText(), "Studio Ing. Rossi S.r.l.");
    EXPECT_EQ(window.text1->text(), "Backup archivi Studio Ing Rossi Srl 2024");
    ASSERT_TRUE(window.openFolder(target.path()));
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Operazione effettuata");
    EXPECT_TRUE(QFile::exists(target.path() + "/Backup archivi Studio Ing Rossi Srl 2024.zip"));
    EXPECT_TRUE(Log().contains("Effettuato backup Studio Ing. Rossi S.r.l."));
    // A name typed is still checked.
    window.text1->setText("Backup S.r.l.");
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Errore");
    EXPECT_FALSE(QFile::exists(target.path() + "/Backup S.r.l..zip"));
}

// The exit reminder of 2024 answered with a backup of another year of the company: the date
// is written for the open company and year, and the next exit asks nothing.
TEST_F(BackupTest, TheExitReminderIsQuietAfterABackupOfAnotherYearMadeFromIt) {
    for (const char* ext : {".ISD", ".ISM", ".ISF"})
        ASSERT_TRUE(QFile::copy(dir() + "2024ABct" + ext, dir() + "2023ABct" + ext));
    core::SetBackupWindowOpener([this] {
        BACK1 window;
        window.Combo2->setCurrentIndex(window.Combo2->findText("2023"));
        window.Combo2Click();
        ASSERT_EQ(window.text1->text(), "Backup archivi ROSSI SRL 2023");
        ASSERT_TRUE(window.openFolder(target.path()));
        window.command1->click();
    });
    messages.answers = {core::kAnswerYes};
    EXPECT_TRUE(core::RemindBackup());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");
    EXPECT_EQ(messages.shown[1].text, "Operazione effettuata");
    EXPECT_TRUE(QFile::exists(target.path() + "/Backup archivi ROSSI SRL 2023.zip"));
    EXPECT_EQ(FileText(dir() + "2024ABBK.DAT"), "05/03/2024\r\n");
    EXPECT_FALSE(QFile::exists(dir() + "2023ABBK.DAT"));
    EXPECT_FALSE(core::RemindBackup());
    EXPECT_EQ(messages.shown.size(), 2u) << "no question at the next exit";
    core::SetBackupWindowOpener({});
}

// A pipe in the place of the open year's last-backup date: a backup of that year, which takes
// the file, is refused naming it; a backup of another year is made, but its date, which is the
// open year's, is not written (nor waited on), and the backup's answer says so, naming the
// file, instead of a plain success.
TEST_F(BackupTest, ABackupWhoseDateCannotBeRecordedSaysSo) {
    for (const char* ext : {".ISD", ".ISM", ".ISF"})
        ASSERT_TRUE(QFile::copy(dir() + "2024ABct" + ext, dir() + "2023ABct" + ext));
    const QString date = dir() + "2024ABBK.DAT";
    QFile::remove(date);
    ASSERT_EQ(mkfifo(QFile::encodeName(date).constData(), 0600), 0);
    const BackupOutcome own = RunBackup(Request());
    EXPECT_EQ(own.result, BackupResult::FileInTheWay);
    EXPECT_EQ(own.inTheWay.what, isam::FileInTheWay::What::Pipe);
    EXPECT_EQ(own.inTheWay.path, QFile::encodeName(date).toStdString());
    BackupRequest other = Request("Anno 2023");
    other.year = "2023";
    const BackupOutcome outcome = RunBackup(other);
    ASSERT_EQ(outcome.result, BackupResult::Done);
    EXPECT_TRUE(QFile::exists(other.zipPath));
    EXPECT_EQ(BackupDoneText(outcome.notRecorded),
              "Il backup è stato effettuato, ma la data del backup non è stata registrata (" +
                  date + " non è un file ordinario e non viene scritto: spostarlo fuori dalla cartella dei dati e riprovare)");
    QFile::remove(date);
    EXPECT_EQ(BackupDoneText(RunBackup(other).notRecorded), "Operazione effettuata");
}

TEST_F(BackupTest, AFailedZipLeavesTheEarlierOneAndNoDate) {
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    QFile::remove(dir() + "2024ABBK.DAT");
    const auto earlier = Folder(target.path());
    const QString log = Log();
    const struct {
        platform::ZipFault fault;
        platform::ZipFailure failure;
    } cases[] = {{platform::ZipFault::Write, platform::ZipFailure::Read},
                 {platform::ZipFault::Verify, platform::ZipFailure::Verify}};
    for (const auto& c : cases) {
        platform::InjectZipFault(c.fault);
        const BackupOutcome outcome = RunBackup(Request());
        EXPECT_EQ(outcome.result, BackupResult::ZipFailed);
        EXPECT_EQ(outcome.zipFailure, c.failure);
        // The input that could not be read is named, and so is a zip that does not read back.
        if (c.failure == platform::ZipFailure::Read) {
            EXPECT_TRUE(outcome.detail.startsWith(dir())) << outcome.detail.toStdString();
            EXPECT_EQ(BackupStopText(outcome),
                      "Non è possibile leggere il file \"" + outcome.detail + "\".");
        } else {
            EXPECT_EQ(BackupStopText(outcome),
                      "Non è possibile scrivere il file \"" + Request().zipPath +
                          "\" (riletto, non è integro). Controllare l'unità, oppure scegliere "
                          "un'altra cartella, e ripetere il backup.");
        }
        EXPECT_EQ(Folder(target.path()), earlier);
        EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
        EXPECT_EQ(Log(), log);
        EXPECT_TRUE(SessionOpen());
    }
}

// A zip whose folder is not there, or is a file, is not made: the message names the folder (what
// stands at its name) and the file, the most room the zip can take - never less than the zip
// made in a folder - and what to do; nothing is recorded and the session is open again.
TEST_F(BackupTest, AZipWhoseFolderIsMissingNamesTheFolderTheFileAndTheRoom) {
    Write(target.filePath("un file"), "x");
    const QString name = "Backup archivi ROSSI SRL 2024.zip";
    std::uint64_t room = 0;
    const struct {
        QString folder;
        QString what;
        QString todo;
    } cases[] = {
        {target.filePath("manca"), "Manca la cartella \"%1\"", "Crearla"},
        {target.filePath("un file"), "Al posto della cartella \"%1\" c'è un file",
         "Mettere una cartella al suo posto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        BackupRequest request = Request();
        request.zipPath = c.folder + "/" + name;
        const BackupOutcome outcome = RunBackup(request);
        EXPECT_EQ(outcome.result, BackupResult::ZipFailed);
        EXPECT_EQ(outcome.zipFailure, platform::ZipFailure::Create);
        room = outcome.room;
        EXPECT_EQ(BackupStopText(outcome),
                  c.what.arg(c.folder) + ": il backup vi scrive il file \"" + name +
                      "\" e ne richiede fino a " + RoomText(room) + " liberi. " + c.todo +
                      ", oppure scegliere un'altra cartella, e ripetere il backup.");
        EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
        EXPECT_TRUE(SessionOpen());
    }
    EXPECT_EQ(Entries(target.path() + "/un file"), QStringList{"<not a zip>"});
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    EXPECT_GE(room, std::uint64_t(QFileInfo(Request().zipPath).size()));
}

// A write of the zip that fails is told by the system's error, naming the zip and what to do:
// here a file the process may not grow (its limit of a file's size, in a child); no part is left.
TEST_F(BackupTest, AZipWriteThatFailsNamesTheZipAndTheError) {
    const BackupRequest request = Request();
    const QString said = "Non è possibile scrivere il file \"" + request.zipPath + "\" (" +
                         QString::fromLocal8Bit(std::strerror(EFBIG)) +
                         "). Controllare l'unità, oppure scegliere un'altra cartella, e ripetere "
                         "il backup.";
    auto child = Workstation([&](ChildProcess& self) {
        data_->OpenSession("AB");
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        const BackupOutcome outcome = RunBackup(request);
        self.Send(static_cast<std::int32_t>(outcome.zipFailure));
        self.Send(outcome.error);
        self.Send(BackupStopText(outcome) == said ? 1 : 0);
    });
    EXPECT_EQ(child->Receive(), static_cast<std::int32_t>(platform::ZipFailure::Write));
    EXPECT_EQ(child->Receive(), EFBIG);
    EXPECT_EQ(child->Receive(), 1) << said.toStdString();
    EXPECT_TRUE(Folder(target.path()).empty());
}

// The words for a zip that could not be made, by the system's error: no room, a folder not
// writable (named with the most room the zip can take, and what to do; a zip of a CD backup,
// in the data folder's "Temp", has no other folder to choose), or any other error, told in
// the zip component's words with the system's.
TEST_F(BackupTest, AZipNotMadeIsToldByItsError) {
    const QString zip = "/media/usb/Backup.zip", onDisc = dir() + "Temp/Backup.zip";
    const QString other = ", oppure scegliere un'altra cartella,";
    const auto folderText = [](const QString& what, const QString& folder, const QString& room,
                               const QString& todo) {
        return what + " \"" + folder + "\": il backup vi scrive il file \"Backup.zip\" e ne "
               "richiede fino a " + room + " liberi. " + todo + " e ripetere il backup.";
    };
    const QString noRoom = "Spazio insufficiente nella cartella";
    const QString unwritable = "Non è possibile scrivere nella cartella";
    const struct {
        platform::ZipFailure failure;
        int error;
        QString zip;
        std::uint64_t room;
        QString said;
    } cases[] = {
        {platform::ZipFailure::Write, ENOSPC, zip, 12345678,
         folderText(noRoom, "/media/usb", "12,4 MB", "Liberare spazio sul suo disco" + other)},
        {platform::ZipFailure::Create, EDQUOT, zip, 1234567890,
         folderText(noRoom, "/media/usb", "1.234,6 MB", "Liberare spazio sul suo disco" + other)},
        {platform::ZipFailure::Write, ENOSPC, onDisc, 100000,
         folderText(noRoom, dir() + "Temp", "0,1 MB", "Liberare spazio sul suo disco")},
        {platform::ZipFailure::Create, EACCES, zip, 100001,
         folderText(unwritable, "/media/usb", "0,2 MB", "Renderla scrivibile" + other)},
        {platform::ZipFailure::Create, EROFS, zip, 100001,
         folderText(unwritable, "/media/usb", "0,2 MB", "Renderla scrivibile" + other)},
        {platform::ZipFailure::Write, EIO, zip, 100001,
         "Non è possibile scrivere il file \"/media/usb/Backup.zip\" (" +
             QString::fromLocal8Bit(std::strerror(EIO)) + "). Controllare l'unità" + other +
             " e ripetere il backup."},
        {platform::ZipFailure::Create, 0, zip, 100001,
         "Non è possibile creare il file di backup (unità non pronta, disco protetto, disco non "
         "valido): \"/media/usb/Backup.zip\". Controllare l'unità" + other +
             " e ripetere il backup."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        BackupOutcome outcome;
        outcome.result = BackupResult::ZipFailed;
        outcome.zipFailure = c.failure;
        outcome.error = c.error;
        outcome.detail = c.zip;
        outcome.room = c.room;
        EXPECT_EQ(BackupStopText(outcome), c.said);
    }
}

// A zip read back whole that its judge (the restore's checks, for a backup) refuses replaces
// nothing: the earlier zip stays, no part is left, and the refusal is told in the judge's words.
TEST_F(BackupTest, AZipItsJudgeRefusesLeavesTheEarlierOne) {
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    const auto earlier = Folder(target.path());
    const std::string bytes = "05/03/2024\r\n";
    platform::ZipInput input;
    input.entryName = "altro/2024ABBK.DAT";
    input.size = bytes.size();
    input.reader = [&](std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got) {
        got = offset < bytes.size() ? std::min<std::size_t>(size, bytes.size() - offset) : 0;
        bytes.copy(static_cast<char*>(buffer), got, offset);
        return true;
    };
    const std::string refusal = "il backup non contiene archivi da ripristinare";
    QStringList judged;
    const platform::ZipOutcome zipped = platform::WriteZip(
        Request().zipPath.toStdString(), {input}, {}, [&](const std::string& path) {
            judged = Entries(QString::fromStdString(path));
            return refusal;
        });
    EXPECT_EQ(zipped.failure, platform::ZipFailure::Judged);
    EXPECT_EQ(judged, QStringList{"altro/2024ABBK.DAT"}) << "judged once written whole";
    EXPECT_EQ(Folder(target.path()), earlier);
    BackupOutcome outcome;
    outcome.result = BackupResult::ZipFailed;
    outcome.zipFailure = zipped.failure;
    outcome.detail = QString::fromStdString(zipped.detail);
    EXPECT_EQ(BackupStopText(outcome),
              "Il file di backup non potrebbe essere ripristinato: il backup non contiene archivi "
              "da ripristinare");
}

// A value planted in an archive past the program's saves, which a restore refuses, makes the
// backup refuse its zip: the earlier zip stays, no date is recorded, nothing of the check is
// left in "Temp", and the refusal names the archive, the record, the field and the value in the
// restore's words. Without the value the same backup is made.
TEST_F(BackupTest, AZipHoldingAValueTheRestoreRefusesIsNeverToldMade) {
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    QFile::remove(dir() + "2024ABBK.DAT");
    const auto earlier = Folder(target.path());
    const auto TempEntries = [this] {
        return QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList temp = TempEntries();
    core::PurchaseVatRowRecord line;
    line.protocol = "200001";
    const std::string archive = (dir() + "2024ABia").toStdString();
    std::int32_t handle = 0;
    ASSERT_EQ(VmxOpen(archive, 0, 3, handle, ""), isam::kOk);
    {
        const isam::testing::TextsBeyondIndexes planting;  // as another program could write it
        ASSERT_EQ(VmxPut(handle, " 17", core::records::Encode(line), 0), isam::kOk);
    }
    ASSERT_EQ(VmxClose(handle), isam::kOk);

    const BackupOutcome outcome = RunBackup(Request());
    EXPECT_EQ(outcome.result, BackupResult::ZipFailed);
    EXPECT_EQ(outcome.zipFailure, platform::ZipFailure::Judged);
    EXPECT_EQ(BackupStopText(outcome),
              "Il file di backup non potrebbe essere ripristinato: archivio 2024ABia con un testo "
              "più lungo del campo nel record  17, campo 2: \"200001\"");
    EXPECT_EQ(Folder(target.path()), earlier);
    EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
    EXPECT_EQ(TempEntries(), temp);
    EXPECT_TRUE(SessionOpen());

    ASSERT_EQ(VmxOpen(archive, 0, 3, handle, ""), isam::kOk);
    ASSERT_EQ(VmxDelete(handle, " 17"), isam::kOk);
    ASSERT_EQ(VmxClose(handle), isam::kOk);
    EXPECT_EQ(RunBackup(Request()).result, BackupResult::Done);
}

// What another user of the folder puts at a file's name once the zip has begun (a link to a
// file outside the folder, a second name of one, a pipe) changes nothing of the backup: every
// file was opened before, the bytes checked are the ones zipped, and no pipe is waited on.
TEST_F(BackupTest, AFileSwappedOnceTheZipHasBegunIsZippedAsItWasChecked) {
    core::gLogMessage = "Prima";
    core::WriteArchiveErrorLog();
    const QString outside = target.filePath("outside");
    Write(outside, "not of the books");
    const struct {
        const char* file;
        Planted swap;
    } cases[] = {{"2024ABia.ISM", Planted::Link},
                 {"2024ABia.ISM", Planted::SecondName},
                 {"2024ABia.ISM", Planted::Pipe},
                 {"2024AB--.isx", Planted::SecondName}};
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir() + c.file;
        const QByteArray checked = FileText(path).toUtf8();
        std::optional<PlantedAt> swapped;
        platform::testing::OnEntryRead([&](const std::string&) {
            if (!swapped) swapped.emplace(path, c.swap, outside);
        });
        const BackupRequest request = Request(QString("Backup %1").arg(++made));
        const BackupOutcome outcome = RunBackup(request);
        platform::testing::OnEntryRead({});
        EXPECT_TRUE(swapped.has_value()) << "swapped once the zip had begun";
        ASSERT_EQ(outcome.result, BackupResult::Done);
        EXPECT_EQ(EntryBytes(request.zipPath, c.file), checked);
        EXPECT_EQ(FileText(outside), "not of the books");
    }
}

// What stands at a file's name before the backup - a layout file larger than any the program
// writes (or a link there), a second name at the activity log, bytes in a lock file - stops
// it naming the file and what is there: no zip is left, the earlier one stays, nothing is
// recorded.
TEST_F(BackupTest, AFileInTheWayStopsTheBackupNamingIt) {
    core::gLogMessage = "Prima";
    core::WriteArchiveErrorLog();
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    QFile::remove(dir() + "2024ABBK.DAT");
    const QString outside = target.filePath("outside");
    Write(outside, "not of the books");
    const auto earlier = Folder(target.path());
    const QString log = Log();
    using What = isam::FileInTheWay::What;
    const struct {
        const char* file;
        Planted planted;
        What told;
    } cases[] = {{"2024ABia.ISM", Planted::Huge, What::TooLarge},
                 {"2024ABia.ISM", Planted::Link, What::Link},
                 {"2024AB--.isx", Planted::SecondName, What::SecondName},
                 {"2024AB--.isx", Planted::Link, What::Link},
                 {"2024AB--.isx", Planted::Pipe, What::Pipe},
                 {"2024ABia.ISF", Planted::Bytes, What::TooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir() + c.file;
        {
            const PlantedAt planted(path, c.planted, outside);
            const BackupOutcome outcome = RunBackup(Request());
            EXPECT_EQ(outcome.result, BackupResult::FileInTheWay);
            EXPECT_EQ(outcome.inTheWay.what, c.told);
            EXPECT_EQ(outcome.inTheWay.path, QFile::encodeName(path).toStdString());
        }
        EXPECT_EQ(Folder(target.path()), earlier);
        EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
        EXPECT_EQ(Log(), log);
        EXPECT_TRUE(SessionOpen());
    }
}

// The activity log at its bound is backed up, and each backup's entry gives up the log's
// oldest entries rather than carry it past the bound: backup after backup is made, and the
// last one restores. A log larger than its bound is none the program wrote: it stops the
// backup as anything planted does.
TEST_F(BackupTest, ALogAtItsBoundIsBackedUpAgainAndAgain) {
    const QString log = dir() + "2024AB--.isx";
    const auto entry = [](qsizetype longer = 0) {
        return "---------------\r\n04/03/2024 17:00:00\r\nEffettuato backup ROSSI SRL" +
               QByteArray(longer, 'x') + "\r\n---------------\r\n";
    };
    const qsizetype size = entry().size();
    const qsizetype entries = core::kActivityLogMostBytes / size;
    QByteArray full = entry(core::kActivityLogMostBytes - entries * size);
    full.reserve(core::kActivityLogMostBytes);
    while (full.size() < core::kActivityLogMostBytes) full += entry();
    Write(log, full);
    ASSERT_EQ(QFileInfo(log).size(), core::kActivityLogMostBytes);
    BackupRequest request;
    for (int backup = 1; backup <= 4; ++backup) {
        SCOPED_TRACE(backup);
        request = Request(QString("Backup %1").arg(backup));
        const BackupOutcome outcome = RunBackup(request);
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        EXPECT_TRUE(outcome.notRecorded.isEmpty()) << outcome.notRecorded.toStdString();
        EXPECT_LE(QFileInfo(log).size(), core::kActivityLogMostBytes);
        EXPECT_TRUE(
            FileText(log).endsWith("\r\n05/03/2024 09:30:00\r\nEffettuato backup ROSSI "
                                   "SRL\r\n---------------\r\n"));
        EXPECT_TRUE(FileText(log).startsWith("---------------\r\n04/03/2024 17:00:00\r\n"));
    }
    const RestoreOutcome restored = RestoreBackup({request.zipPath, QString(), true});
    EXPECT_EQ(restored.result, RestoreResult::Done) << RefusalReason(restored).toStdString();
    EXPECT_TRUE(FileText(log).contains("Effettuato ripristino dati (con dataz) "));

    ASSERT_EQ(truncate(QFile::encodeName(log).constData(), core::kActivityLogMostBytes + 1), 0);
    const BackupOutcome planted = RunBackup(Request("Backup piantato"));
    EXPECT_EQ(planted.result, BackupResult::FileInTheWay);
    EXPECT_EQ(planted.inTheWay.what, isam::FileInTheWay::What::TooLarge);
    EXPECT_EQ(planted.inTheWay.path, QFile::encodeName(log).toStdString());
    EXPECT_FALSE(QFile::exists(target.path() + "/Backup piantato.zip"));
}

// A log another tool changed (saved with LF endings) takes no entry: the backup is made, and
// says that the log was not updated, naming it, and what to do - once in the run: the next
// backup beside it is told made; once the log is moved out of the data folder, the next backup
// starts a new one.
TEST_F(BackupTest, ABackupBesideALogAnotherToolChangedSaysWhatToDo) {
    const QString log = dir() + "2024AB--.isx";
    const QByteArray lf =
        "---------------\n04/03/2024 17:00:00\nEffettuato backup ROSSI SRL\n---------------\n";
    Write(log, lf);
    const BackupOutcome outcome = RunBackup(Request());
    ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
    EXPECT_EQ(BackupDoneText(outcome.notRecorded),
              "Il backup è stato effettuato, ma il registro delle attività non è stato aggiornato "
              "(Il file " +
                  QDir::cleanPath(log) +
                  " non è nella forma in cui il programma lo scrive e non viene scritto: "
                  "spostarlo fuori dalla cartella dei dati e conservarlo; il programma ne "
                  "inizierà uno nuovo)");
    EXPECT_EQ(FileText(log), lf);
    const BackupOutcome again = RunBackup(Request());
    ASSERT_EQ(again.result, BackupResult::Done) << BackupStopText(again).toStdString();
    EXPECT_EQ(BackupDoneText(again.notRecorded), "Operazione effettuata");
    EXPECT_EQ(FileText(log), lf);
    QTemporaryDir kept;
    ASSERT_TRUE(QFile::rename(log, kept.filePath("2024AB--.isx")));
    const BackupOutcome next = RunBackup(Request("Backup archivi ROSSI SRL 2024 bis"));
    ASSERT_EQ(next.result, BackupResult::Done) << BackupStopText(next).toStdString();
    EXPECT_EQ(next.notRecorded, "");
    EXPECT_EQ(FileText(log),
              "---------------\r\n05/03/2024 09:30:00\r\nEffettuato backup ROSSI "
              "SRL\r\n---------------\r\n");
}

// An archive the backup takes that lacks a part its restore needs - its database or its
// layout file missing, a folder at its database's name - stops the backup naming the archive
// and the part: no zip is left, the earlier one stays, and nothing is recorded.
TEST_F(BackupTest, AnArchiveWithoutAPartStopsTheBackupNamingIt) {
    core::gLogMessage = "Prima";
    core::WriteArchiveErrorLog();
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    QFile::remove(dir() + "2024ABBK.DAT");
    const auto earlier = Folder(target.path());
    const QString log = Log();
    enum class Change { Remove, Folder };
    const struct {
        const char* file;
        Change change;
        BackupResult result;
        const char* told;
    } cases[] = {
        {"2024ABiv.ISD", Change::Remove, BackupResult::MissingPart,
         "L'archivio 2024ABiv è incompleto: manca il file \"%1\"."},
        {"2024ABiv.ISM", Change::Remove, BackupResult::MissingPart,
         "L'archivio 2024ABiv è incompleto: manca il file \"%1\"."},
        {"ABba.ISD", Change::Remove, BackupResult::MissingPart,
         "L'archivio ABba è incompleto: manca il file \"%1\"."},
        {"2024ABiv.ISD", Change::Folder, BackupResult::FileInTheWay, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir() + c.file, aside = path + ".aside";
        ASSERT_TRUE(QFile::rename(path, aside));
        if (c.change == Change::Folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        }
        const BackupOutcome outcome = RunBackup(Request());
        QDir().rmdir(path);
        ASSERT_TRUE(QFile::rename(aside, path));
        EXPECT_EQ(outcome.result, c.result);
        if (c.result == BackupResult::FileInTheWay) {
            EXPECT_EQ(outcome.inTheWay.what, isam::FileInTheWay::What::Folder);
            EXPECT_EQ(outcome.inTheWay.path, QFile::encodeName(path).toStdString());
        } else {
            EXPECT_EQ(BackupStopText(outcome), QString(c.told).arg(path));
        }
        EXPECT_EQ(Folder(target.path()), earlier);
        EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
        EXPECT_EQ(Log(), log);
        EXPECT_TRUE(SessionOpen());
    }
    // The whole folder's backup judges every archive alike.
    const QString lonely = dir() + "2019ACpc.ISM";
    ASSERT_TRUE(QFile::copy(dir() + "2024ACpc.ISM", lonely));
    BackupRequest whole = Request();
    whole.wholeDirectory = true;
    const BackupOutcome outcome = RunBackup(whole);
    EXPECT_EQ(outcome.result, BackupResult::MissingPart);
    EXPECT_EQ(outcome.detail, dir() + "2019ACpc.ISD");
    EXPECT_EQ(Folder(target.path()), earlier);
    QFile::remove(lonely);
}

// What a backup killed midway left - the part file of its zip and libzip's temporary beside
// it, the temporary of a last-backup date it was writing - is removed by the next backup of
// that zip; a user's files of like names, and a second name of one of those temporaries, are
// left as they are.
TEST_F(BackupTest, AKilledBackupsTemporariesAreRemovedByTheNext) {
    const QString zipName = QFileInfo(Request().zipPath).fileName();
    const QString t = target.path() + "/", d = dir();
    const QStringList left = {t + zipName + ".part~", t + zipName + ".part~.a1B2c3",
                              d + "2024ABBK.DAT.1z141z4~", d + "2024ABBK.DAT.k~"};
    const QStringList users = {t + zipName + ".part~.copia", t + zipName + ".part~.a1B2c3.zip",
                               t + "Altro.zip.part~.a1B2c3", t + zipName + ".a1B2c3",
                               d + "2024ABBK.DAT.copia",     d + "2024ABBK.DAT.12-45~",
                               d + "2024ACBK.DAT.1z141z4~",  t + "secondo nome"};
    for (const QString& file : left + users) Write(file, "resti");
    // A second name of a file of the user at a temporary's name: not one of the backup's.
    const QString linked = t + zipName + ".part~.zz9zz9";
    ASSERT_EQ(link(QFile::encodeName(t + "secondo nome").constData(),
                   QFile::encodeName(linked).constData()),
              0);
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    for (const QString& file : left) {
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    }
    for (const QString& file : users + QStringList{linked}) {
        EXPECT_EQ(FileText(file), "resti") << file.toStdString();
    }
    EXPECT_EQ(FileText(d + "2024ABBK.DAT"), "05/03/2024\r\n");
}

// The window names the file in the way, then says the backup was not made.
TEST_F(BackupTest, TheWindowNamesTheFileInTheWay) {
    const QString layout = dir() + "2024ABia.ISM";
    const PlantedAt planted(layout, Planted::Huge, QString());
    BACK1 window;
    ASSERT_TRUE(window.openFolder(target.path()));
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "Al posto del file \"" + layout +
                  "\" c'è un file più grande di quanto il programma vi scriva: il programma non "
                  "lo apre e non ha scritto nulla.\r\rEliminare \"" +
                  layout + "\" dalla cartella dei dati e riprovare.");
    EXPECT_EQ(messages.shown[1].text, "Il backup non è stato effettuato");
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

// A company backup, or one of the whole folder, while another workstation holds an archive it
// reads (as a save holds it while it commits) past the wait: the window names the archive and
// says what to do, "Annulla" (pressed, or Esc) stops the backup there, and one message says that
// the backup was not made, which archive, and to try again, as the restore says it; no zip is
// made.
TEST_F(BackupTest, AnArchiveHeldElsewhereIsToldAndTheBackupCanBeStopped) {
    const QString backupNotMade =
        "Il backup non è stato effettuato: l'archivio %1 è in uso su un'altra postazione. "
        "Riprovare tra qualche istante";
    const struct {
        const char* archive;
        bool wholeDirectory;
        bool byEscape;  // else by a click on "Annulla"
        QString told;
    } cases[] = {
        {"2024ABiv", false, true, backupNotMade.arg("2024ABiv")},
        {"2024ACpc", true, false, backupNotMade.arg("2024ACpc")},
        // the company list, read again at OK to find the company chosen: told at once
        {"dataz", false, true,
         "L'archivio dataz è in uso su un'altra postazione: riprovare tra qualche istante."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const std::string database = (dir() + c.archive + ".ISD").toStdString();
        // The archive is taken once the window has read what it shows.
        auto holder = Workstation([&](ChildProcess& self) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            self.Receive();
            HoldUntilLetGo(self, sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                           [&] { sqlite3_close(db); });
        });
        messages.shown.clear();
        {
            BACK1 window;
            if (c.wholeDirectory) window.Check3->click();
            ASSERT_TRUE(window.openFolder(target.path()));
            holder->Send(1);
            ASSERT_EQ(holder->Receive(), SQLITE_OK);
            // What the user sees while the backup waits, and the stop.
            QString waitShown;
            bool cancelUsable = false;
            window.show();
            const WindowWaitWatch user(
                window,
                [&](const PauseWatch&) {
                    if (!window.Label50->text().startsWith("L'archivio")) return false;
                    waitShown = window.Label50->text();
                    cancelUsable = window.Command2->isEnabled() &&
                                   window.focusWidget() == window.Command2 &&
                                   !window.command1->isEnabled();
                    return true;
                },
                c.byEscape ? nullptr : window.Command2);
            // Told past a bound of a moment, the steps of the wait that follows pausing a moment.
            core::SetLockWaitLimit(std::chrono::milliseconds(1));
            window.command1->click();
            core::SetLockWaitLimit(std::chrono::milliseconds(10000));
            EXPECT_TRUE(LetGo(*holder));
            if (QString(c.archive) != "dataz") {
                EXPECT_EQ(waitShown,
                          QString("L'archivio %1 è in uso su un'altra postazione. Attendere che "
                                  "l'altra postazione termini l'operazione in corso, oppure "
                                  "premere Annulla per interrompere il backup.")
                              .arg(c.archive));
                EXPECT_TRUE(cancelUsable) << "Annulla is the control the user is pointed to";
            }
            EXPECT_TRUE(window.Label50->text().isEmpty());
            EXPECT_FALSE(window.busy());
        }
        ASSERT_EQ(messages.shown.size(), 1u) << "one message says it all";
        EXPECT_EQ(messages.shown[0].text, c.told);
        EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
    }
}

// The backup waits for an archive another workstation holds as a save waits (its bound), then
// tells which archive at every step of its further wait for as long as it is told to wait on:
// made once the writer lets go; stopped, naming the archive, once told to stop; stopped at the
// bound when nobody is asked.
TEST_F(BackupTest, TheBackupsWaitForAWriterIsBoundedAndToldOfPastTheBound) {
    core::SetLockWaitLimit(std::chrono::milliseconds(100));
    const struct {
        const char* what;
        bool asked;
        bool letGo;  // at the third question, else told to stop there
        BackupResult result;
    } cases[] = {{"let go", true, true, BackupResult::Done},
                 {"stopped", true, false, BackupResult::ArchiveInUse},
                 {"nobody asked", false, false, BackupResult::ArchiveInUse}};
    for (const bool wholeDirectory : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (wholeDirectory ? ", whole folder" : ", company"));
            const std::string database = (dir() + "2024ABpr.ISD").toStdString();
            auto holder = Workstation([&](ChildProcess& self) {
                sqlite3* db = nullptr;
                sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
                HoldUntilLetGo(self, sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                               [&] { sqlite3_close(db); });
            });
            ASSERT_EQ(holder->Receive(), SQLITE_OK);
            QStringList told;
            bool letGo = false;
            BackupRequest request = Request();
            request.wholeDirectory = wholeDirectory;
            const ArchiveInUseAnswer inUse = [&](const QString& archive) {
                told << archive;
                if (told.size() < 3) return true;
                if (c.letGo && !letGo) letGo = LetGo(*holder);
                return c.letGo;
            };
            const BackupOutcome outcome =
                RunBackup(request, {}, {}, c.asked ? inUse : ArchiveInUseAnswer());
            if (!letGo) {
                EXPECT_TRUE(LetGo(*holder));
            }
            EXPECT_EQ(outcome.result, c.result) << BackupStopText(outcome).toStdString();
            if (c.asked) {
                ASSERT_GE(told.size(), 3);
                EXPECT_EQ(told.front(), dir() + "2024ABpr");
                EXPECT_EQ(told.count(told.front()), told.size());
            } else {
                EXPECT_TRUE(told.isEmpty());
            }
            if (c.result == BackupResult::ArchiveInUse) {
                EXPECT_EQ(outcome.detail, "2024ABpr");
                EXPECT_FALSE(QFile::exists(request.zipPath));
            } else {
                EXPECT_TRUE(QFile::exists(request.zipPath));
            }
            QFile::remove(request.zipPath);
        }
    }
    core::SetLockWaitLimit(std::chrono::milliseconds(10000));
}

// A backup made after midnight in a session begun the day before is recorded under the day it
// was made, in the activity log and in the last-backup date file.
TEST_F(BackupTest, ABackupIsDatedTheDayItWasMade) {
    ASSERT_EQ(core::gToday, "05/03/2024");
    // The clock outlives the test's body: it goes with the fixture.
    const auto now = std::make_shared<QDateTime>(QDate(2024, 3, 5), QTime(23, 59, 58));
    core::runtime::SetClock([now] { return *now; });
    platform::testing::OnEntryRead(
        [now](const std::string&) { *now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)); });
    const BackupOutcome outcome = RunBackup(Request());
    platform::testing::OnEntryRead({});
    ASSERT_EQ(outcome.result, BackupResult::Done);
    EXPECT_EQ(FileText(dir() + "2024ABBK.DAT"), "06/03/2024\r\n");
    EXPECT_TRUE(
        Log().endsWith("06/03/2024 00:00:01\r\nEffettuato backup ROSSI SRL\r\n"
                       "---------------\r\n"))
        << Log().toStdString();
}

TEST_F(BackupTest, SavesOfAnotherWorkstationAreWhollyInOrOut) {
    // Another workstation saves documents: five lines into "tt" and one VAT line into "ia"
    // in each batch.
    const std::string lines = core::YearArchiveName("tt").toStdString();
    const std::string vat = core::YearArchiveName("ia").toStdString();
    auto writer = Workstation([&](ChildProcess& self) {
        std::int32_t linesHandle = 0, vatHandle = 0;
        VmxOpen(lines, 0, 3, linesHandle, "");
        VmxOpen(vat, 0, 3, vatHandle, "");
        int batches = 0;
        for (int n = 0;; ++n) {
            {
                isam::Batch batch({linesHandle, vatHandle});
                for (int i = 0; i < 5; ++i)
                    core::store::Store(" " + QString::number(n * 5 + i + 1),
                                       core::DocumentLineRecord{}, linesHandle);
                core::store::Store(" " + QString::number(n + 1), core::PurchaseVatRowRecord{},
                                   vatHandle);
                if (batch.Commit() == isam::kOk) ++batches;
            }
            if (n == 0) self.Send(0);
            if (n >= 20 && access((lines + ".stop").c_str(), F_OK) == 0) break;
        }
        self.Send(batches);
    });
    ASSERT_EQ(writer->Receive(), 0);
    ASSERT_EQ(RunBackup(Request()).result, BackupResult::Done);
    QFile(QString::fromStdString(lines) + ".stop").open(QIODevice::WriteOnly);
    EXPECT_GT(writer->Receive(), 20);
    QFile::remove(QString::fromStdString(lines) + ".stop");

    QTemporaryDir out;
    platform::ZipReader reader;
    ASSERT_TRUE(reader.Open(Request().zipPath.toStdString()));
    for (std::size_t i = 0; i < reader.entries().size(); ++i) {
        const QString name = QFileInfo(QString::fromStdString(reader.entries()[i].name)).fileName();
        ASSERT_EQ(reader.Extract(i, (out.path() + "/" + name).toStdString()),
                  platform::ZipReader::Extraction::Done);
    }
    const QDir extracted(out.path());
    for (const QString& data : extracted.entryList({"*.ISD"})) {
        const std::string archive = extracted.filePath(data.chopped(4)).toStdString();
        EXPECT_EQ(isam::CheckArchive(archive), isam::kOk) << data.toStdString();
    }
    const auto documentLines = ArchiveSnapshot(out.path() + "/2024ABtt");
    const auto vatLines = ArchiveSnapshot(out.path() + "/2024ABia");
    EXPECT_GT(vatLines.size(), 0u);
    EXPECT_EQ(documentLines.size(), 5 * vatLines.size()) << "whole batches only";
}

}  // namespace
}  // namespace maintenance::test
