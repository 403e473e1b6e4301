// The restore of a backup: in place with and without the company list, into a fresh folder,
// and every refusal leaving the data directory as it was.
#include <sys/stat.h>
#include <zip.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/record_lock_wait.h"
#include "maintenance/back2.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance_fixture.h"
#include "support/child_process.h"

namespace maintenance::test {
namespace {

class RestoreTest : public MaintenanceTest {
protected:
    RestoreTest() {
        AddChartEntry("00051", "Banca");
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.zipPath = backups.path() + "/Backup archivi ROSSI SRL 2024.zip";
        EXPECT_EQ(RunBackup(request).result, BackupResult::Done);
        zip = request.zipPath;
        core::SetLockWaitLimit(std::chrono::milliseconds(100));
    }
    ~RestoreTest() override { core::SetLockWaitLimit(std::chrono::milliseconds(10000)); }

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
    // A zip of the given entries: name, content, and the file type stored.
    struct Crafted {
        QString name;
        QByteArray content;
        mode_t type = S_IFREG;
    };
    QString MakeZip(const std::vector<Crafted>& entries) {
        const QString path = backups.path() + "/fatto.zip";
        QFile::remove(path);
        int error = 0;
        zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE, &error);
        for (const Crafted& entry : entries) {
            auto* copy = static_cast<char*>(malloc(size_t(entry.content.size()) + 1));
            memcpy(copy, entry.content.constData(), size_t(entry.content.size()));
            zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(entry.content.size()), 1);
            const zip_int64_t i = zip_file_add(archive, entry.name.toUtf8().constData(), source, 0);
            zip_file_set_external_attributes(archive, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(entry.type | 0644) << 16);
        }
        zip_close(archive);
        return path;
    }
    QString Under(const QString& name) const { return EntryNameOf(dir() + name); }
    void ExpectNotRestored(const std::map<QString, QByteArray>& before) {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, "Il ripristino non è stato effettuato");
        EXPECT_EQ(DataFiles(), before);
        EXPECT_TRUE(Log().contains("Ripristino dati non effettuato " + backups.path()));
        EXPECT_TRUE(QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_TRUE(SessionOpen());
    }

    QTemporaryDir backups;
    QString zip;
};

TEST_F(RestoreTest, InPlaceWithoutAndWithTheCompanyList) {
    const auto chart = Records(core::YearArchiveName("pc"));
    // Work after the backup: a new account, the company renamed.
    AddChartEntry("00052", "Posta");
    core::CompanyRecord company = core::gCompanyReadBuffer;
    company.companyName = "ROSSI SPA";
    ASSERT_EQ(core::WriteRecord(core::gCompanyFile, "AB", company, core::kWriteStore), 0);
    const auto handles = SessionHandles();

    EXPECT_TRUE(RestoreInWindow(zip, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Ripristino effettuato");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
    core::CloseArchive(core::gChartFile);
    EXPECT_EQ(Records(core::YearArchiveName("pc")), chart);
    core::OpenArchive(core::YearArchiveName("pc"), core::gChartFile);
    core::CompanyRecord listed;
    core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, "AB", listed);
    EXPECT_EQ(listed.companyName, "ROSSI SPA") << "the company list in use stays";
    EXPECT_TRUE(QFile::exists(dir() + "tmpdataz.ISD"));
    EXPECT_TRUE(Log().contains("Effettuato ripristino dati (senza dataz) " + zip));
    EXPECT_NE(SessionHandles(), handles);
    EXPECT_TRUE(SessionOpen());

    EXPECT_TRUE(RestoreInWindow(zip, true));
    core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, "AB", listed);
    EXPECT_EQ(listed.companyName, "ROSSI SRL");
    EXPECT_TRUE(Log().contains("Effettuato ripristino dati (con dataz) " + zip));
    EXPECT_TRUE(QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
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
    core::CloseArchive(core::gChartFile);
    core::CloseArchive(core::gCompanyFile);
    for (const QString& archive : archives) {
        EXPECT_EQ(Records(fresh.path() + "/" + archive), Records(dir() + archive)) << archive.toStdString();
    }
    core::OpenArchive(core::YearArchiveName("pc"), core::gChartFile);
    core::OpenArchive(core::CommonArchiveName("dataz"), core::gCompanyFile);
    EXPECT_EQ(Folder(fresh.path()).count("2024ACpc.ISD"), 0u);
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

TEST_F(RestoreTest, NothingUnderThePathADamagedArchiveOrAnArchiveInUseChangeNothing) {
    const auto before = DataFiles();
    const QByteArray layout = Folder(dir()).at("gg.ISM");
    {
        SCOPED_TRACE("nothing under the path");
        const QString other = MakeZip({{"srv/altro/dati/gg.ISD", "x"}});
        EXPECT_EQ(RestoreBackup({other, QString(), true}).result, RestoreResult::NothingToRestore);
        RestoreInWindow(other, true);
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
        const std::string civa = core::CommonArchiveName("civa").toStdString();
        auto child = Workstation([&](ChildProcess& self) {
            std::int32_t handle = 0;
            self.Send(VmxOpen(civa, 0, 3, handle, ""));
            self.Receive();
        });
        ASSERT_EQ(child->Receive(), 0);
        messages.shown.clear();
        RestoreInWindow(zip, true);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].text, core::ArchiveInUseText());
        ExpectNotRestored(before);
        child->Kill();
    }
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
    window.text2->setText(backups.path() + "/manca");
    window.command2->click();
    EXPECT_EQ(beeps, 3);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(SessionHandles(), handles);
    EXPECT_EQ(window.result(), 0);
}

TEST(RestoredFileName, OnlyFilesDirectlyUnderTheDataDirectory) {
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
        EXPECT_EQ(RestoredFileName(c.entry, "/srv/dati/", &unsafe), c.name) << c.entry;
        EXPECT_EQ(unsafe, c.unsafe) << c.entry;
    }
}

}  // namespace
}  // namespace maintenance::test
