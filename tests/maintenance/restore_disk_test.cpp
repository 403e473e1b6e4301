// A restore that the disk stops - a folder it may not write, a full disk, a file it may not
// grow, a read or a write that fails - names the folder or the file, the system's reason and
// what to do, and says that no file of the destination was replaced only where that holds.
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <functional>

#include "isam/fault_hook.h"
#include "restore_fixture.h"
#include "support/child_process.h"
#include "support/private_mounts.h"

namespace maintenance::test {
namespace {

QString Reason(int error) { return " (" + SystemErrorText(error) + ")"; }

// The words of every refusal of the disk, as the restore's message and the activity log read
// them: the folder or the file quoted, the system's reason when one tells it, and what to do;
// that no file was replaced is said of a replacement undone, not of one left for the next open.
TEST_F(RestoreTest, EveryRefusalOfTheDiskNamesItsFolderOrFileAndWhatToDo) {
    const QString temp = "/dati/Temp", other = "/altra/", zipFile = "/media/usb/Backup.zip";
    const QString unwritable = "non è possibile scrivere nella cartella ";
    const QString writes = ": il ripristino vi scrive gli archivi del backup.";
    const QString replacing =
        "errore del disco nella sostituzione degli archivi della cartella "
        "\"/altra\"";
    const QString noneReplaced =
        " Nessun file della cartella è stato sostituito con quelli del "
        "backup.";
    const QString checkDisk = " Controllare il disco e ripetere il ripristino";
    const struct {
        RestoreResult result;
        QString detail;
        QString cause;
        int error;
        QString said;
    } cases[] = {
        {RestoreResult::NotReadable,
         zipFile,
         {},
         0,
         "il file \"/media/usb/Backup.zip\" non è un backup leggibile"},
        {RestoreResult::NotReadable,
         zipFile,
         {},
         EIO,
         "il file \"/media/usb/Backup.zip\" non può essere letto" + Reason(EIO) +
             ". Controllare l'unità e riprovare"},
        {RestoreResult::DamagedEntry,
         "/dati/2024ABpc.ISD",
         {},
         0,
         "il file 2024ABpc.ISD del backup è danneggiato"},
        {RestoreResult::StagingFailed,
         temp,
         {},
         EROFS,
         unwritable + "\"/dati/Temp\"" + Reason(EROFS) + writes +
             " Renderla scrivibile e ripetere il ripristino"},
        {RestoreResult::StagingFailed,
         temp,
         {},
         EACCES,
         unwritable + "\"/dati/Temp\"" + Reason(EACCES) + writes +
             " Renderla scrivibile e ripetere il ripristino"},
        {RestoreResult::StagingFailed, temp, "/dati/2024ABpc.ISD", EIO,
         "errore del disco nella scrittura del file \"2024ABpc.ISD\" nella cartella "
         "\"/dati/Temp\"" +
             Reason(EIO) + "." + checkDisk},
        {RestoreResult::StagingFailed,
         temp,
         {},
         0,
         "errore del disco nella cartella \"/dati/Temp\"." + checkDisk},
        {RestoreResult::ReplacementFailed,
         other,
         {},
         EACCES,
         unwritable + "\"/altra\"" + Reason(EACCES) + writes + noneReplaced +
             " Renderla scrivibile, oppure indicarne un'altra, e ripetere il ripristino"},
        {RestoreResult::ReplacementFailed,
         other,
         {},
         EIO,
         replacing + Reason(EIO) + "." + noneReplaced + checkDisk},
        {RestoreResult::ReplacementLeft,
         other,
         {},
         EIO,
         replacing + Reason(EIO) +
             ": la sostituzione è rimasta in sospeso e sarà conclusa, con i file di prima o con "
             "quelli del backup, alla prossima apertura di un archivio della cartella." +
             checkDisk},
        {RestoreResult::CompanyListNotKept,
         "/dati/",
         {},
         EIO,
         "errore del disco nella copia dell'elenco delle aziende \"tmpdataz\" nella cartella "
         "\"/dati\"" +
             Reason(EIO) + "." + noneReplaced + checkDisk},
        {RestoreResult::CompanyListNotKept,
         "/dati/",
         {},
         EACCES,
         unwritable + "\"/dati\"" + Reason(EACCES) + writes + noneReplaced +
             " Renderla scrivibile e ripetere il ripristino"},
        {RestoreResult::UnfinishedRestore,
         other,
         {},
         EIO,
         "un ripristino interrotto nella cartella \"/altra\" non può essere completato" +
             Reason(EIO) + "." + checkDisk},
        {RestoreResult::LinkInDestination,
         other,
         {},
         0,
         "un file della cartella di destinazione \"/altra\" è stato cambiato durante il "
         "ripristino. Ripetere il ripristino"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        RestoreOutcome outcome(c.result, c.detail, c.cause);
        outcome.error = c.error;
        EXPECT_EQ(RefusalReason(outcome), c.said);
    }
}

// The copy of the company list that a restore keeps before it replaces anything, failed by the
// disk: the restore stops there, named, with nothing of the data folder replaced and no copy
// half made. A company list that is not whole has nothing to keep: the restore puts it back.
TEST_F(RestoreTest, ACompanyListCopyTheDiskStopsStopsTheRestoreBeforeAnythingIsReplaced) {
    AddChartEntry("00052", "Posta");
    isam::testing::FailReadsOf("tmpdataz", 0);
    ExpectRefused(zip, RestoreResult::CompanyListNotKept, dir(),
                  "errore del disco nella copia dell'elenco delle aziende \"tmpdataz\" nella "
                  "cartella \"" +
                      QDir::cleanPath(dir()) +
                      "\". Nessun file della cartella è stato sostituito con quelli del backup. "
                      "Controllare il disco e ripetere il ripristino");
    isam::testing::FailReadsOf("", 0);
    EXPECT_TRUE(HasChartEntry("00052"));
    EXPECT_TRUE(QDir(dir()).entryList({"tmpdataz*"}).isEmpty());
    ASSERT_TRUE(QFile::remove(dir() + "dataz.ISD"));
    ASSERT_EQ(RestoreBackup({zip, QString(), true}).result, RestoreResult::Done);
    EXPECT_FALSE(HasChartEntry("00052"));
    EXPECT_EQ(Folder(dir()).at("dataz.ISD"), saved.at("dataz.ISD"));
}

// What a child process cannot set up: the machine gives it no mounts of its own.
constexpr std::int32_t kNoMounts = -2;

// The disk refusing the restore for real, in a child process: the staging folder "Temp" made
// read-only or a memory disk too small, a file the process may not grow past a size, a
// destination folder made read-only. Each is told as the words above say, in the activity log
// too, and the data folder and the destination are left as they were, nothing staged left.
TEST_F(RestoreTest, ADiskThatRefusesTheRestoreIsNamedAndChangesNothing) {
    const QString temp = dir() + "Temp";
    ASSERT_TRUE(QDir().mkpath(temp));
    const std::uint64_t chartBytes = std::uint64_t(saved.at("2024ABpc.ISD").size());
    const std::uint64_t total = chartBytes + std::uint64_t(saved.at("2024ABpc.ISM").size());
    // A disk of two pages: less than the chart's database.
    ASSERT_GT(chartBytes, 3u * 4096);
    const QString chart = MakeZip(Saved("2024ABpc"));
    // Another folder holding the backup's archives, and a later backup to restore there.
    QTemporaryDir other;
    ASSERT_EQ(RestoreBackup({zip, other.path(), true}).result, RestoreResult::Done);
    AddChartEntry("00052", "Posta");
    const QString later = BackUp("dopo.zip");
    // The room the disk tells is no bar: the write meets the full disk.
    SetFreeSpaceProbe([](const QString&) { return std::uint64_t(1) << 40; });

    const QString shownTemp = "\"" + QDir::cleanPath(temp) + "\"";
    const std::string tempPath = temp.toStdString(), otherPath = other.path().toStdString();
    const auto limitFileSize = [&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{chartBytes / 2, chartBytes / 2};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    ASSERT_LT(QFileInfo(core::gDataDir + "2024AB--.isx").size() + 1000, qint64(chartBytes / 2))
        << "the log stays writable under the limit";
    const struct {
        const char* what;
        std::function<bool()> setUp;  // in the child
        QString zip, destination;
        RestoreResult result;
        QString said;
    } cases[] = {
        {"a read-only Temp",
         [&] { return OwnMounts() && MountReadOnly(tempPath); },
         chart,
         {},
         RestoreResult::StagingFailed,
         "non è possibile scrivere nella cartella " + shownTemp + Reason(EROFS) +
             ": il ripristino vi scrive gli archivi del backup. Renderla scrivibile e ripetere "
             "il ripristino"},
        {"a full Temp",
         [&] { return OwnMounts() && MountSmallDisk(tempPath, 2 * 4096); },
         chart,
         {},
         RestoreResult::NoRoom,
         NoRoomReason(temp, total)},
        {"a file it may not grow",
         limitFileSize,
         chart,
         {},
         RestoreResult::StagingFailed,
         "errore del disco nella scrittura del file \"2024ABpc.ISD\" nella cartella " + shownTemp +
             Reason(EFBIG) + ". Controllare il disco e ripetere il ripristino"},
        {"a read-only destination", [&] { return OwnMounts() && MountReadOnly(otherPath); }, later,
         other.path(), RestoreResult::ReplacementFailed,
         "non è possibile scrivere nella cartella \"" + other.path() + "\"" + Reason(EROFS) +
             ": il ripristino vi scrive gli archivi del backup. Nessun file della cartella è "
             "stato sostituito con quelli del backup. Renderla scrivibile, oppure indicarne "
             "un'altra, e ripetere il ripristino"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = DataFiles();
        const auto otherBefore = Folder(other.path());
        // The restore in place claims the session's archives: this process holds none.
        data_->CloseSession();
        ChildProcess child([&](ChildProcess& self) {
            if (!c.setUp()) return self.Send(kNoMounts);
            self.Send(
                static_cast<std::int32_t>(RestoreBackup({c.zip, c.destination, true}).result));
        });
        const std::int32_t answer = child.Receive();
        child.Wait();
        data_->OpenSession("AB");
        if (answer == kNoMounts) {
            std::cout << "[ SKIPPED  ] " << c.what << ": no mounts of a process's own here\n";
            continue;
        }
        EXPECT_EQ(answer, static_cast<std::int32_t>(c.result));
        EXPECT_TRUE(Log().contains("Ripristino dati non effettuato " + c.zip + " - " + c.said))
            << c.said.toStdString();
        EXPECT_EQ(DataFiles(), before);
        EXPECT_EQ(Folder(other.path()), otherBefore);
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
    // The later backup does change that folder, once it may be written.
    const auto otherBefore = Folder(other.path());
    ASSERT_EQ(RestoreBackup({later, other.path(), true}).result, RestoreResult::Done);
    EXPECT_NE(Folder(other.path()), otherBefore);
}

}  // namespace
}  // namespace maintenance::test
