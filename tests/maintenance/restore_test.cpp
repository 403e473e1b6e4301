// The restore of a backup: in place with and without the company list, into a fresh folder,
// and every refusal leaving the data directory as it was.
#include "maintenance/backup_zip_check.h"
#include "maintenance/restore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "core/store/session_records.h"
#include "isam/isam.h"
#include "maintenance/backup.h"
#include "maintenance/windows/restore_window.h"
#include "maintenance_fixture.h"
#include "platform/zip_file.h"
#include "restore_fixture.h"
#include "support/child_process.h"
#include "support/fixtures/planted_link.h"
#include "support/utf16_database.h"
#include "support/window_wait_watch.h"

namespace maintenance::test {
namespace {

TEST_F(RestoreTest, InPlaceWithoutAndWithTheCompanyList) {
    const auto chart = ArchiveSnapshot(core::YearArchiveName("pc"));
    // Work after the backup: a new account, the company renamed.
    AddChartEntry("00052", "Posta");
    core::CompanyRecord company = core::store::CompanyInUse();
    company.companyName = "ROSSI SPA";
    ASSERT_EQ(core::store::Store("AB", company), 0);
    const auto handles = SessionHandles();

    EXPECT_TRUE(RestoreInWindow(zip, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Ripristino effettuato");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    EXPECT_EQ(ArchiveSnapshot(core::YearArchiveName("pc")), chart);
    core::store::OpenForSession(core::store::Archive::Chart, 0);
    core::CompanyRecord listed;
    ReadById("AB", listed);
    EXPECT_EQ(listed.companyName, "ROSSI SPA") << "the company list in use stays";
    EXPECT_TRUE(QFile::exists(dir() + "tmpdataz.ISD"));
    EXPECT_TRUE(Log().contains("Effettuato ripristino dati (senza dataz) " + zip));
    EXPECT_NE(SessionHandles(), handles);
    EXPECT_TRUE(SessionOpen());

    EXPECT_TRUE(RestoreInWindow(zip, true));
    ReadById("AB", listed);
    EXPECT_EQ(listed.companyName, "ROSSI SRL");
    EXPECT_TRUE(Log().contains("Effettuato ripristino dati (con dataz) " + zip));
    EXPECT_TRUE(QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A link, a file or a pipe at the data directory's "Temp" refuses the restore before anything
// is written there: named, with what stands there and what to do, and left as it stands.
TEST_F(RestoreTest, ALinkAFileOrAPipeAtTempIsRefusedNamedBeforeAnythingIsWrittenThere) {
    QTemporaryDir outside;
    const QString temp = dir() + "Temp";
    const QString shown = QDir::toNativeSeparators(temp);
    const QString inPlace = "al posto della cartella " + shown + " c'è ";
    const QString moveIt = ": il programma non ha scritto nulla. Spostare " + shown +
                           " fuori dalla cartella dei dati e riprovare";
    const struct {
        mode_t type;
        QString reason;
    } cases[] = {
        {S_IFLNK, "la cartella " + shown +
                      " è un collegamento: il programma non scrive attraverso un collegamento "
                      "nella cartella dei dati. Eliminare il collegamento e riprovare"},
        {S_IFREG, inPlace + "un file" + moveIt},
        {S_IFIFO, inPlace + "una pipe" + moveIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        ASSERT_TRUE(PlantInPlaceOfFolder(temp, c.type, outside.path()));
        const auto before = DataFiles();
        const RestoreOutcome outcome = RestoreBackup({zip, QString(), true});
        EXPECT_EQ(outcome.result, RestoreResult::TempInTheWay);
        EXPECT_EQ(RefusalReason(outcome), c.reason);
        EXPECT_EQ(DataFiles(), before);
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
        EXPECT_EQ(TypeAt(temp), c.type);
        QFile::remove(temp);
    }
}

TEST_F(RestoreTest, IntoAFreshFolderGivesTheOriginalArchivesRecordForRecord) {
    QTemporaryDir fresh;
    RestoreRequest request{zip, fresh.path(), true};
    ASSERT_EQ(RestoreBackup(request).result, RestoreResult::Done);
    QStringList archives;
    for (const QString& data : QDir(dir()).entryList({"2024AB*.ISD", "AB*.ISD", "dataz.ISD", "civa.ISD",
                                                       "cpag.ISD", "param.ISD", "gg.ISD"})) {
        archives << data.chopped(4);
    }
    ASSERT_GT(archives.size(), 15);
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    core::store::CloseForSession(core::store::Archive::Companies, 0);
    for (const QString& archive : archives) {
        EXPECT_EQ(ArchiveSnapshot(fresh.path() + "/" + archive), ArchiveSnapshot(dir() + archive))
            << archive.toStdString();
    }
    core::store::OpenForSession(core::store::Archive::Chart, 0);
    core::store::OpenForSession(core::store::Archive::Companies, 0);
    EXPECT_EQ(Folder(fresh.path()).count("2024ACpc.ISD"), 0u);
}

// The entries stand under the data folder's path of the installation that made the backup:
// another installation, under another folder, restores them all the same.
TEST_F(RestoreTest, ABackupOfAnotherInstallationIsRestoredInPlaceAndIntoAnotherFolder) {
    QStringList archives;
    for (const QString& data :
         QDir(dir()).entryList({"2024AB*.ISD", "AB*.ISD", "dataz.ISD", "civa.ISD", "cpag.ISD",
                                "param.ISD", "gg.ISD"})) {
        archives << data.chopped(4);
    }
    ASSERT_GT(archives.size(), 15);
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    core::store::CloseForSession(core::store::Archive::Companies, 0);
    std::map<QString, std::map<QString, QString>> made;
    for (const QString& archive : archives) made[archive] = ArchiveSnapshot(dir() + archive);
    core::store::OpenForSession(core::store::Archive::Chart, 0);
    core::store::OpenForSession(core::store::Archive::Companies, 0);
    const QString madeIn = dir();
    data_.reset();
    data_ = std::make_unique<DataDirFixture>();  // installed afresh under another folder
    data_->OpenSession(QStringLiteral("AB"));
    ASSERT_NE(dir(), madeIn);
    AddChartEntry("00052", "Posta");
    ASSERT_NE(ArchiveSnapshot(core::YearArchiveName("pc")), made.at("2024ABpc"));

    QTemporaryDir other;
    messages.shown.clear();
    ASSERT_TRUE(RestoreInWindow(zip, true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Ripristino effettuato");
    ASSERT_EQ(RestoreBackup({zip, other.path(), true}).result, RestoreResult::Done);
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    core::store::CloseForSession(core::store::Archive::Companies, 0);
    for (const QString& archive : archives) {
        SCOPED_TRACE(archive.toStdString());
        EXPECT_EQ(ArchiveSnapshot(dir() + archive), made.at(archive));
        EXPECT_EQ(ArchiveSnapshot(other.path() + "/" + archive), made.at(archive));
    }
    core::store::OpenForSession(core::store::Archive::Chart, 0);
    core::store::OpenForSession(core::store::Archive::Companies, 0);
}

TEST_F(RestoreTest, EntriesThatCouldLandElsewhereRefuseTheWholeRestore) {
    const QByteArray archiveBytes = Folder(dir()).at("gg.ISD");
    const struct {
        const char* what;
        Crafted bad;
    } cases[] = {
        {"dot-dot", {Under("../../evil.txt"), "x"}},
        {"absolute", {"/" + Under("assoluto.txt"), "x"}},
        {"symlink", {Under("collegamento"), "/etc/passwd", S_IFLNK}},
        {"subfolder", {Under("sub/x"), "x"}},
        {"backslashes", {Under("sub").replace('/', '\\') + "\\x", "x"}},
        {"device", {Under("dispositivo"), "", S_IFCHR}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString crafted = MakeZip({{Under("gg.ISD"), "rovinato"}, c.bad});
        const auto before = DataFiles();
        messages.shown.clear();
        EXPECT_TRUE(RestoreInWindow(crafted, true));
        ExpectNotRestored(before);
        EXPECT_EQ(Folder(dir()).at("gg.ISD"), archiveBytes);
        EXPECT_FALSE(QFile::exists(QDir::cleanPath(dir() + "../../evil.txt")));
        EXPECT_FALSE(QFile::exists(dir() + "sub"));
        EXPECT_FALSE(QFile::exists("/" + Under("assoluto.txt")));
    }
}

TEST_F(RestoreTest, NothingToRestoreADamagedArchiveOrAnArchiveInUseChangeNothing) {
    const auto before = DataFiles();
    const QByteArray layout = Folder(dir()).at("gg.ISM");
    // Only what a restore does not put back: the lock file, the working copies.
    for (const auto& only :
         {std::vector<QString>{"civa.ISF"}, std::vector<QString>{"tmpdataz.ISD", "tmpdataz.ISM"}}) {
        SCOPED_TRACE(only.front().toStdString());
        std::vector<Crafted> entries;
        // The working copy holds the company list's bytes (a refused restore makes none).
        for (const QString& name : only)
            entries.push_back({Under(name), Folder(dir()).at(QString(name).replace("tmpdataz", "dataz"))});
        const QString nothing = MakeZip(entries);
        const RestoreOutcome outcome = RestoreBackup({nothing, QString(), true});
        EXPECT_EQ(outcome.result, RestoreResult::NothingToRestore);
        EXPECT_EQ(RefusalReason(outcome), "il backup non contiene archivi da ripristinare");
        RestoreInWindow(nothing, true);
        ExpectNotRestored(before);
    }
    {
        SCOPED_TRACE("damaged data file");
        const QString damaged = MakeZip({{Under("gg.ISD"), QByteArray(8192, 'z')},
                                         {Under("gg.ISM"), layout}});
        EXPECT_EQ(RestoreBackup({damaged, QString(), true}).result, RestoreResult::DamagedArchive);
        RestoreInWindow(damaged, true);
        ExpectNotRestored(before);
    }
    {
        SCOPED_TRACE("layout missing");
        const QString half = MakeZip({{Under("gg.ISD"), Folder(dir()).at("gg.ISD")}});
        EXPECT_EQ(RestoreBackup({half, QString(), true}).result, RestoreResult::DamagedArchive);
    }
    {
        SCOPED_TRACE("civa open elsewhere");
        auto child = OpenElsewhere(core::CommonArchiveName("civa"));
        int progress = 0;
        EXPECT_EQ(RestoreBackup({zip, QString(), true}, [&](int) { ++progress; }).result,
                  RestoreResult::ArchiveInUse);
        EXPECT_EQ(progress, 0) << "told before any progress is shown";
        messages.shown.clear();
        RestoreInWindow(zip, true);
        ASSERT_EQ(messages.shown.size(), 1u) << "one message says it all";
        EXPECT_EQ(messages.shown[0].text,
                  "Il ripristino non è stato effettuato: l'archivio civa è in uso su un'altra "
                  "postazione. Riprovare tra qualche istante");
        ExpectNotRestored(before);
        child->Kill();
    }
}

// Only the archives a restore replaces are asked for before it begins: the company list open
// on another workstation stops a restore that puts it back, not one that keeps it.
TEST_F(RestoreTest, OnlyTheArchivesReplacedAreAskedForUpFront) {
    auto child = OpenElsewhere(core::CommonArchiveName("dataz"));
    EXPECT_EQ(RestoreBackup({zip, QString(), true}).result, RestoreResult::ArchiveInUse);
    EXPECT_EQ(RestoreBackup({zip, QString(), false}).result, RestoreResult::Done);
    child->Kill();
}

// The restore's wait for an archive open on another workstation keeps the window alive: it
// repaints, and its "Annulla" stops the wait at once, the archive named.
TEST_F(RestoreTest, TheWindowWaitingForAnArchiveInUseRepaintsAndItsAnnullaStopsIt) {
    core::SetLockWaitLimit(std::chrono::milliseconds(60000));
    auto child = OpenElsewhere(core::YearArchiveName("pr"));
    messages.otherDialogs = [&](QDialog& dialog) {
        auto& window = static_cast<BACK2&>(dialog);
        window.text1->setText(zip);
        window.show();
        const WindowWaitWatch user(
            window, [](const PauseWatch& watch) { return watch.pauses() == 3; }, window.Command3);
        window.command2->click();
        EXPECT_TRUE(user.stopPosted());
        EXPECT_EQ(user.pausesAfterStop(), 0) << "Annulla did not stop the wait";
        EXPECT_GT(user.paintsWhileWaiting(), 0) << "the window did not repaint";
        EXPECT_LT(user.watch().paused(), core::LockWaitLimit());
    };
    BACK2 window;
    core::runtime::ShowModal(window);
    messages.otherDialogs = {};
    core::SetLockWaitLimit(std::chrono::milliseconds(10000));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Il ripristino non è stato effettuato: l'archivio 2024ABpr è in uso su un'altra "
              "postazione. Riprovare tra qualche istante");
    child->Kill();
}

TEST_F(RestoreTest, TheWindowChecksTheNameAndTheAlternativeFolderFirst) {
    const auto handles = SessionHandles();
    BACK2 window;
    window.command2->click();
    EXPECT_EQ(beeps, 1);
    window.text1->setText(zip);
    window.Option2->click();
    EXPECT_TRUE(window.text2->isEnabled());
    window.command2->click();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.text2->setText(backups.path() + "/manca");
    window.command2->setFocus();
    window.command2->click();
    EXPECT_EQ(beeps, 4) << "the refusal's beep and its message's";
    // A folder that is not there is named, in the restore's words, the focus left on it.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              kRefused + "manca la cartella \"" + backups.path() +
                  "/manca\". Crearla, oppure indicarne un'altra, e ripetere il ripristino");
    EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(QApplication::focusWidget(), window.text2);
    EXPECT_EQ(SessionHandles(), handles);
    EXPECT_EQ(window.result(), 0);
}

// The two "Sfoglia" from the keyboard, typed in the file's field: Alt+F opens the choice of the
// backup file, Alt+S the choice of the folder - each its own. (A window each: the offscreen
// platform gives no access key to a button once a dialog has been through the modal seam.)
TEST_F(RestoreTest, EachSfogliaTakesItsOwnAccessKeyAltFTheBackupFiles) {
    const struct {
        Qt::Key key;
        QString opened;
    } cases[] = {{Qt::Key_F, "file"}, {Qt::Key_S, "Selezione directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        BACK2 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QStringList opened;
        messages.otherDialogs = [&](QDialog& dialog) {
            opened << (qobject_cast<QFileDialog*>(&dialog) ? QStringLiteral("file")
                                                           : dialog.windowTitle());
        };
        window.text1->setFocus();
        QTest::keyClick(window.text1, c.key, Qt::AltModifier);
        QApplication::processEvents();
        messages.otherDialogs = {};
        EXPECT_EQ(opened, QStringList{c.opened});
    }
}

TEST_F(RestoreTest, AZipHoldingAnythingABackupDoesNotWriteIsRefusedWhole) {
    // The program's own files beside the archives (the data directory can be the program's
    // folder): none of them may ever be replaced.
    const std::map<QString, QByteArray> own = {{"vemla", "\x7f" "ELF programma"},
                                               {"rr", "/srv/dati/\r\n"},
                                               {"vemla.ini", "[archivi]\npassword=x\n"}};
    for (const auto& [name, content] : own) {
        QFile file(dir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QFile(dir() + "vemla").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AddChartEntry("00052", "Posta");  // what a restore of the chart would undo
    ASSERT_TRUE(HasChartEntry("00052"));
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"the program", Under("vemla")},
        {"the data folder's pointer", Under("rr")},
        {"the settings", Under("vemla.ini")},
        {"the installer", Under("vemla-install-archives")},
        {"a blank", Under(" ")},
        {"an option", Under("-rf")},
        {"a line feed", Under("gg.ISD\n")},
        {"a tab", Under("2024AB\t-.isx")},
        {"a control character", Under("\x01")},
        {"a journal", Under("civa.ISD-journal")},
        {"a super-journal", Under("gg.ISD-mj0A1B2C3D")},
        {"the archive being written", Under("civa.ISM-new")},
        {"an earlier program's archive", Under("2024ABmc.ISD")},
        {"a name in other capitals", Under("2024ABPC.ISD")},
        {"a company code in small letters", Under("2024abpc.ISD")},
        {"another file of the folder", Under("des.dat")},
        {"a file outside the data folder", "etc/vemla.ini"},
        {"an archive under another folder", "srv/altro/dati/gg.ISD"},
        {"an archive outside any folder", "gg.ISD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Crafted> entries = Saved("2024ABpc");
        entries.push_back({c.name, "#!/bin/sh\nrm -rf /\n"});
        const QString file = c.name.mid(c.name.lastIndexOf('/') + 1);
        ExpectRefused(MakeZip(entries), RestoreResult::UnknownEntry, c.name,
                      file == "vemla.ini" ? "il file vemla.ini non fa parte di un backup di Vemla"
                                          : QString());
        for (const auto& [name, content] : own) EXPECT_EQ(FileText(dir() + name).toUtf8(), content) << name.toStdString();
        EXPECT_TRUE(QFileInfo(dir() + "vemla").isExecutable());
        EXPECT_FALSE(QFile::exists(dir() + "-rf"));
    }
    // The same entries without the intruder are restored.
    ASSERT_EQ(RestoreBackup({MakeZip(Saved("2024ABpc")), QString(), true}).result, RestoreResult::Done);
    EXPECT_FALSE(HasChartEntry("00052"));
}

TEST_F(RestoreTest, AnArchiveMustHaveTheProgramsLayoutForItsName) {
    AddChartEntry("00052", "Posta");
    // The chart's layout of an earlier program: one field less.
    QTemporaryDir older;
    const std::string oldChart = (older.path() + "/2024ABpc").toStdString();
    QString layout = core::ChartEntryRecord::kLayout;
    layout.truncate(layout.lastIndexOf(','));
    ASSERT_EQ(VmxCreate(oldChart, 5, 0, 0, 0, layout.toStdString()), 0);
    const auto oldFiles = Folder(older.path());
    // A database of another layout under the right layout file is named by its table.
    const struct {
        const char* what;
        std::vector<Crafted> entries;
        QString archive;
        QString refusal;
    } cases[] = {
        {"the payment terms under the name of the VAT codes",
         {{Under("civa.ISD"), saved.at("cpag.ISD")}, {Under("civa.ISM"), saved.at("cpag.ISM")}},
         "civa", "archivio civa danneggiato"},
        {"the VAT codes' layout file over the payment terms' database",
         {{Under("civa.ISD"), saved.at("cpag.ISD")}, {Under("civa.ISM"), saved.at("civa.ISM")}},
         "civa",
         "archivio civa con la tabella \"records\" diversa da come la crea il programma"},
        {"a backup of an earlier program",
         {{Under("2024ABpc.ISD"), oldFiles.at("2024ABpc.ISD")},
          {Under("2024ABpc.ISM"), oldFiles.at("2024ABpc.ISM")}},
         "2024ABpc", "archivio 2024ABpc danneggiato"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Crafted> entries = Saved("gg");
        entries.insert(entries.end(), c.entries.begin(), c.entries.end());
        ExpectRefused(MakeZip(entries), RestoreResult::DamagedArchive, c.archive, c.refusal);
        EXPECT_TRUE(Log().contains("Ripristino dati non effettuato " + backups.path() +
                                   "/fatto.zip - " + c.refusal));
    }
}

TEST_F(RestoreTest, ACompanyListOfTheRightLayoutButContentTheProgramNeverWritesIsRefused) {
    QTemporaryDir scratch;
    const QString keep = scratch.path() + "/keep.ISD";
    const QString data = scratch.path() + "/dataz.ISD";
    QFile keepFile(keep);
    ASSERT_TRUE(keepFile.open(QIODevice::WriteOnly));
    keepFile.write(saved.at("dataz.ISD"));
    keepFile.close();
    // A value is named with its record and field, cut to a readable length; damage of what
    // the library derives from the values is not a value.
    const QString damaged = "archivio dataz danneggiato";
    const struct {
        const char* what;
        const char* sql;  // nullptr: the same records in UTF-16
        QString why;
    } cases[] = {
        {"key columns that do not match their fields", "UPDATE records SET k1='zzz' WHERE id='AB'",
         damaged},
        {"a company name far over its 40 characters",
         "UPDATE records SET f1=replace(hex(zeroblob(50000)),'0','R'), "
         "k1=replace(hex(zeroblob(20)),'0','r') WHERE id='AB'",
         "archivio dataz con un testo più lungo del campo nel record AB, campo \"ragione "
         "sociale\": \"" +
             QString(59, 'R') + QChar(0x2026) + QString(60, 'R') + "\""},
        {"a text where a number belongs", "UPDATE records SET f5='uno' WHERE id='AB'",
         "archivio dataz con un valore di un tipo diverso da quello del campo nel record AB, "
         "campo 5: \"uno\""},
        {"the record counter at its maximum", "UPDATE sqlite_sequence SET seq=9223372036854775807",
         damaged},
        {"UTF-16", nullptr, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(data);
        if (c.sql == nullptr) {
            ASSERT_TRUE(testsupport::CopyAsUtf16(keep.toStdString(), data.toStdString()));
        } else {
            ASSERT_TRUE(QFile::copy(keep, data));
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(data.toUtf8().constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            EXPECT_EQ(sqlite3_changes(db), 1);
            sqlite3_close(db);
        }
        std::vector<Crafted> entries = Saved("gg");
        entries.push_back({Under("dataz.ISD"), Folder(scratch.path()).at("dataz.ISD")});
        entries.push_back({Under("dataz.ISM"), saved.at("dataz.ISM")});
        ExpectRefused(MakeZip(entries), RestoreResult::DamagedArchive, "dataz", c.why);
    }
    // The company list as the backup holds it is restored.
    std::vector<Crafted> entries = Saved("gg");
    entries.push_back({Under("dataz.ISD"), saved.at("dataz.ISD")});
    entries.push_back({Under("dataz.ISM"), saved.at("dataz.ISM")});
    EXPECT_EQ(RestoreBackup({MakeZip(entries), QString(), true}).result, RestoreResult::Done);
}

// Bytes that deflate cannot shrink.
QByteArray Noise(int size) {
    QByteArray bytes(size, '\0');
    std::uint32_t state = 2024;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

// A layout file in a backup larger than any the program writes is named as such, not taken
// for a disk's failure.
// A file of the backup larger than the program writes at its name - a layout file, the
// last-backup date (12 bytes: "05/03/2024\r\n"), an activity log - is refused naming it,
// before anything is extracted, and nothing of the folder changes, not even the company
// list's working copy.
TEST_F(RestoreTest, AFileLargerThanTheProgramWritesIsNamed) {
    const struct {
        const char* file;
        QByteArray content;
    } cases[] = {
        {"2024ABpc.ISM", saved.at("2024ABpc.ISM") + QByteArray(10 << 20, ' ')},
        {"2024ABBK.DAT", "05/03/2024\r\n" + QByteArray(200000, ' ')},
        {"2024ABBK.DAT", "05/03/2024\r\n "},
        {"2024AB--.isx", QByteArray(kActivityLogMostBytes + 1, ' ')},
    };
    QFile::remove(dir() + "tmpdataz.ISD");
    QFile::remove(dir() + "tmpdataz.ISM");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<Crafted> entries = Saved("gg");
        for (const char* part : {"2024ABpc.ISD", "2024ABpc.ISM"}) {
            if (QLatin1String(part) != QLatin1String(c.file))
                entries.push_back({Under(part), saved.at(part)});
        }
        entries.push_back({Under(c.file), c.content, S_IFREG, true});
        ExpectRefused(MakeZip(entries), RestoreResult::LargerThanWritten, c.file,
                      QString("il file %1 del backup è più grande di quanto il programma vi scriva")
                          .arg(c.file));
        EXPECT_FALSE(QFile::exists(dir() + "tmpdataz.ISD"));
    }
}

// A restore refused for room names the folder whose disk lacks it and the free room it needs
// there: the destination on the data folder's disk (the staging folder's), or with a
// destination on another disk the staging folder "Temp" or that destination. One into a folder
// that is not there is told so, one into a file at its name names the file, not as a lack of
// room. Nothing changes.
TEST_F(RestoreTest, ARefusalForRoomOrAMissingFolderNamesTheFolder) {
    const std::vector<Crafted> chart = Saved("2024ABpc");
    const std::uint64_t total =
        std::uint64_t(saved.at("2024ABpc.ISD").size() + saved.at("2024ABpc.ISM").size());
    const QString temp = dir() + "Temp";
    const QString file = backups.path() + "/un file";
    QFile(file).open(QIODevice::WriteOnly);
    const auto missing = [](const QString& folder) {
        return "manca la cartella \"" + folder +
               "\". Crearla, oppure indicarne un'altra, e ripetere il ripristino";
    };
    struct Case {
        QString destination;  // "" in place
        QString full;         // the folder the probe answers without room
        QString reason;
    };
    std::vector<Case> cases = {
        {"", dir(), NoRoomReason(dir(), total)},
        {backups.path() + "/manca", "", missing(backups.path() + "/manca")},
        {file, "",
         "al posto della cartella \"" + file + "\" c'è un file. Indicarne un'altra, oppure "
         "mettere una cartella al suo posto, e ripetere il ripristino"},
    };
    // A folder on another disk than the data folder's, where the machine has one (the tests'
    // temporary folders are in memory, the build folder on a disk).
    QTemporaryDir elsewhere(QDir::currentPath() + "/restore-XXXXXX");
    struct stat data {}, other {};
    ASSERT_EQ(stat(QFile::encodeName(dir()).constData(), &data), 0);
    ASSERT_EQ(stat(QFile::encodeName(elsewhere.path()).constData(), &other), 0);
    if (data.st_dev != other.st_dev) {
        const QString destination = elsewhere.path() + "/";
        cases.push_back({destination, temp, NoRoomReason(temp, total)});
        cases.push_back({destination, destination, NoRoomReason(destination, total)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        SetFreeSpaceProbe([&](const QString& folder) -> std::uint64_t {
            return folder == c.full ? total + kRestoreFreeSpaceMargin - 1 : 1ull << 40;
        });
        const auto before = DataFiles();
        const RestoreOutcome outcome = RestoreBackup({MakeZip(chart), c.destination, true});
        EXPECT_EQ(RefusalReason(outcome), c.reason);
        EXPECT_EQ(DataFiles(), before);
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(backups.path() + "/manca"));
        EXPECT_TRUE(Log().contains(" - " + c.reason));
    }
}

TEST_F(RestoreTest, SizesAreCheckedBeforeAnythingIsExtracted) {
    AddChartEntry("00052", "Posta");
    const std::vector<Crafted> chart = Saved("2024ABpc");
    const std::uint64_t total = std::uint64_t(saved.at("2024ABpc.ISD").size() + saved.at("2024ABpc.ISM").size());
    std::vector<QString> asked;
    std::uint64_t free = 0;
    SetFreeSpaceProbe([&](const QString& folder) {
        asked.push_back(folder);
        return free;
    });
    // The staging folder takes the total on the one disk of the data directory, whence its
    // files are moved into place.
    for (const std::uint64_t room :
         {std::uint64_t(0), total, total + kRestoreFreeSpaceMargin - 1}) {
        SCOPED_TRACE(room);
        free = room;
        ExpectRefused(MakeZip(chart), RestoreResult::NoRoom, dir(), NoRoomReason(dir(), total));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), dir());
    }
    free = total + kRestoreFreeSpaceMargin;
    ASSERT_EQ(RestoreBackup({MakeZip(chart), QString(), true}).result, RestoreResult::Done);
    EXPECT_FALSE(HasChartEntry("00052"));
    SetFreeSpaceProbe({});
    AddChartEntry("00053", "Spese");

    // Declared sizes that the stored data cannot give.
    const QString log = Under("2024AB--.isx");
    const struct {
        const char* what;
        bool stored;
        QByteArray content;
        quint32 declared;
        RestoreResult result;
    } lies[] = {
        {"stored, declaring more", true, "riga\r\n", 1u << 30, RestoreResult::ImpossibleSize},
        {"stored, declaring less", true, QByteArray(8192, 'r'), 10, RestoreResult::ImpossibleSize},
        {"deflated, declaring more than deflate gives", false, QByteArray(8192, 'r'), 4000000000u,
         RestoreResult::ImpossibleSize},
        {"deflated, declaring less", false, Noise(5000), 1000, RestoreResult::DamagedEntry},
        {"deflated, declaring more within reach", false, Noise(5000), 5001,
         RestoreResult::DamagedEntry},
    };
    for (const auto& lie : lies) {
        SCOPED_TRACE(lie.what);
        std::vector<Crafted> entries = chart;
        entries.push_back({log, lie.content, S_IFREG, lie.stored});
        const QString crafted = MakeZip(entries);
        DeclareSize(crafted, log, lie.declared);
        ExpectRefused(crafted, lie.result);
    }
}

TEST_F(RestoreTest, AWholeDirectoryBackupIsRestoredButForItsWorkingCopies) {
    ASSERT_TRUE(RestoreInWindow(zip, true));  // leaves "tmpdataz"
    BackupRequest whole;
    whole.companyName = "ROSSI SRL";
    whole.year = "2024";
    whole.wholeDirectory = true;
    whole.zipPath = backups.path() + "/Backup archivi directory Vemla.zip";
    ASSERT_EQ(RunBackup(whole).result, BackupResult::Done);
    platform::ZipReader reader;
    ASSERT_TRUE(reader.Open(whole.zipPath.toStdString()));
    QStringList names;
    for (const platform::ZipEntry& entry : reader.entries()) names << QString::fromStdString(entry.name);
    ASSERT_TRUE(names.contains(Under("tmpdataz.ISD")));
    ASSERT_TRUE(names.contains(Under("2024AB--.isx")));

    AddChartEntry("00052", "Posta");
    core::CompanyRecord company = core::store::CompanyInUse();
    company.companyName = "ROSSI SPA";
    ASSERT_EQ(core::store::Store("AB", company), 0);
    messages.shown.clear();
    ASSERT_TRUE(RestoreInWindow(whole.zipPath, true));
    EXPECT_EQ(messages.shown.back().text, "Ripristino effettuato");
    core::CompanyRecord listed;
    ReadById("AB", listed);
    EXPECT_EQ(listed.companyName, "ROSSI SRL");
    core::ChartEntryRecord entry;
    EXPECT_NE(ReadById("00052", entry), 0);
    // The copy of the company list is the one this restore made, not the backup's.
    OwnHandle copy(core::CommonArchiveName("tmpdataz"));
    ASSERT_EQ(copy.status(), 0);
    ReadById("AB", listed, copy);
    copy.Close(0);
    EXPECT_EQ(listed.companyName, "ROSSI SPA");
}

TEST(RestoredFileName, OnlyFilesDirectlyUnderTheBackupsFolder) {
    const struct {
        const char* entry;
        const char* name;
        bool unsafe;
    } cases[] = {
        {"srv/dati/2024ABpc.ISD", "2024ABpc.ISD", false},
        {"srv\\dati\\2024ABpc.ISD", "2024ABpc.ISD", false},
        {"srv/dati/", "", false},
        {"srv/altri/2024ABpc.ISD", "", false},
        {"srv/datix/2024ABpc.ISD", "", false},
        {"/srv/dati/2024ABpc.ISD", "", true},
        {"C:/srv/dati/x", "", true},
        {"srv/dati/../x", "", true},
        {"srv/dati/./x", "", true},
        {"srv/dati//x", "", true},
        {"srv/dati/..", "", true},
        {"srv/dati/sub/x", "", true},
    };
    for (const auto& c : cases) {
        bool unsafe = false;
        EXPECT_EQ(RestoredFileName(c.entry, "srv/dati", &unsafe), c.name) << c.entry;
        EXPECT_EQ(unsafe, c.unsafe) << c.entry;
    }
}

}  // namespace
}  // namespace maintenance::test
