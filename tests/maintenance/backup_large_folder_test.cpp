// A backup of the whole data folder holding more archives than a desktop lets a process keep
// files open: read a company's year at a time, it is made, and restored, under that limit.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "maintenance/backup.h"
#include "core/records/company_record.h"
#include "maintenance/restore.h"
#include "maintenance_fixture.h"
#include "support/child_process.h"
#include "support/fixtures/session_records.h"

namespace maintenance::test {
namespace {

// The usual limit of open files of a desktop session.
constexpr rlim_t kDesktopOpenFiles = 1024;

// This process's limit of open files lowered to `limit` while the scope lives.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t limit) {
        EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &kept_), 0);
        rlimit lowered = kept_;
        lowered.rlim_cur = std::min(limit, kept_.rlim_max);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~OpenFileLimit() { EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &kept_), 0); }
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit kept_{};
};

using BackupLargeFolderTest = MaintenanceTest;

// The files this process holds open now.
rlim_t OpenNow() {
    return static_cast<rlim_t>(
        QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// One company over 78 years: the installed year's archives copied, file by file, into every
// year from 1947, more than a thousand archives in all. What the whole-folder backup holds open
// does not grow with a company's years: it is made again within 64 files more than this process
// holds open now, fewer than two for each year.
TEST_F(BackupLargeFolderTest, AThousandArchivesAreBackedUpAndRestoredWithinADesktopsOpenFiles) {
    const QDir data(dir());
    const QStringList yearArchives = data.entryList({"2024AB??.ISD"}, QDir::Files);
    QStringList expectedGroups = {"Archivi comuni", "Archivi dell'azienda AB"};
    for (int year = 1947; year <= 2023; ++year) {
        const QString prefix = QString::number(year) + "AB";
        for (const QString& archive : yearArchives) {
            for (const char* ext : {".ISD", ".ISM", ".ISF"}) {
                ASSERT_TRUE(QFile::copy(dir() + archive.chopped(4) + ext,
                                        dir() + prefix + archive.mid(6, 2) + ext));
            }
        }
        expectedGroups << "Azienda AB, anno " + QString::number(year);
    }
    expectedGroups << "Azienda AB, anno 2024" << "Archivi dell'azienda AC"
                   << "Azienda AC, anno 2024";
    const QStringList archives = data.entryList({"*.ISD"}, QDir::Files);
    ASSERT_GT(archives.size(), 1000);
    std::map<QString, QByteArray> before = Folder(dir());
    std::erase_if(before, [](const auto& file) { return !file.first.endsWith(".ISD"); });

    QTemporaryDir target;
    BackupRequest request;
    request.companyName = "ROSSI SRL";
    request.year = "2024";
    request.wholeDirectory = true;
    request.zipPath = target.filePath("Backup archivi directory Vemla.zip");
    QStringList groups;
    {
        const OpenFileLimit desktop(kDesktopOpenFiles);
        const BackupOutcome outcome = RunBackup(request, {}, [&](const QString& group) { groups << group; });
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        EXPECT_EQ(groups, expectedGroups)
            << "each group read once: the common archives, then each company's own and its years";
    }
    {
        const OpenFileLimit few(OpenNow() + 64);
        const BackupOutcome outcome = RunBackup(request);
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
    }
    // Every archive comes back from the zip, whole, under the same limit.
    for (const QString& archive : archives) QFile::remove(dir() + archive);
    {
        const OpenFileLimit desktop(kDesktopOpenFiles);
        const RestoreOutcome restored = RestoreBackup({request.zipPath, QString(), true});
        ASSERT_EQ(restored.result, RestoreResult::Done) << RefusalReason(restored).toStdString();
    }
    std::map<QString, QByteArray> after = Folder(dir());
    std::erase_if(after, [](const auto& file) { return !file.first.endsWith(".ISD"); });
    EXPECT_EQ(after, before);
    EXPECT_TRUE(SessionOpen());
}

// A limit of open files met all the same (one group more than it allows) is told as such,
// with what to do, and no zip is left. (In a child process: the limit there is the child's.)
TEST_F(BackupLargeFolderTest, ALimitStillMetIsToldWithWhatToDo) {
    QTemporaryDir target;
    BackupRequest request;
    request.companyName = "ROSSI SRL";
    request.year = "2024";
    request.zipPath = target.filePath("Backup.zip");
    auto child = Workstation([&](ChildProcess& self) {
        data_->OpenSession("AB");
        ChangeCompanyInUse([](core::CompanyRecord& c) { c.companyName = "ROSSI SRL"; });
        // A few files beyond those open now: each file is judged alone, but a group's archives
        // are held together.
        const OpenFileLimit lowered(OpenNow() + 10);
        self.Send(static_cast<std::int32_t>(RunBackup(request).result));
    });
    EXPECT_EQ(child->Receive(), static_cast<std::int32_t>(BackupResult::TooManyFiles));
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    BackupOutcome outcome;
    outcome.result = BackupResult::TooManyFiles;
    EXPECT_EQ(BackupStopText(outcome),
              "Il backup ha raggiunto il limite dei file che il programma può tenere aperti. "
              "Aumentare il limite dei file aperti del sistema (ulimit -n) oppure effettuare il "
              "backup un'azienda alla volta.");
}

// The restore of that backup under a limit it would meet is told as such, with what to do, not
// as a disk error, before it opens anything: nothing is staged, and the session's archives are
// open again. (In a child process, which opens its own session as the program has one: the
// limit there is the child's.)
TEST_F(BackupLargeFolderTest, ARestoreMeetingTheLimitIsToldWithWhatToDo) {
    QTemporaryDir target;
    BackupRequest request;
    request.companyName = "ROSSI SRL";
    request.year = "2024";
    request.wholeDirectory = true;
    request.zipPath = target.filePath("Backup.zip");
    ASSERT_EQ(RunBackup(request).result, BackupResult::Done);
    const auto before = Folder(dir());
    auto child = Workstation([&](ChildProcess& self) {
        data_->OpenSession("AB");
        const OpenFileLimit lowered(OpenNow() + 3);
        const RestoreOutcome restored = RestoreBackup({request.zipPath, QString(), true});
        self.Send(static_cast<std::int32_t>(restored.result));
        self.Send(SessionOpen() ? 1 : 0);
    });
    EXPECT_EQ(child->Receive(), static_cast<std::int32_t>(RestoreResult::TooManyFiles));
    EXPECT_EQ(child->Receive(), 1) << "the session's archives open again";
    auto after = Folder(dir());
    after.erase("2024AB--.isx");  // the refusal's entry
    auto unchanged = before;
    unchanged.erase("2024AB--.isx");
    EXPECT_EQ(after, unchanged);
    EXPECT_FALSE(
        QDir(dir() + "Temp").exists() &&
        !QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    RestoreOutcome outcome;
    outcome.result = RestoreResult::TooManyFiles;
    EXPECT_EQ(RefusalReason(outcome),
              "il ripristino ha raggiunto il limite dei file che il programma può tenere aperti. "
              "Aumentare il limite dei file aperti del sistema (ulimit -n)");
}

}  // namespace
}  // namespace maintenance::test
