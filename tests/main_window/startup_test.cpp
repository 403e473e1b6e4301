// The whole start against a fresh data directory made by the installer: the load sequence,
// the first run, the company choice and the exit.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "companies/new_company.h"
#include "companies/windows/company_choice_window.h"
#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/session_archives.h"
#include "core/store/whole_archives.h"
#include "isam/archive_names.h"
#include "isam/fault_hook.h"
#include "isam/marker_list.h"
#include "main_window/load_sequence.h"
#include "main_window/toolbar.h"
#include "main_window_fixture.h"
#include "platform/printers.h"
#include "support/bytes_read.h"
#include "support/child_process.h"
#include "support/dead_plain_batch.h"
#include "support/file_and_pipe_swap.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace main_window {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        core::runtime::SetEndHandler([this](int code) { ended.push_back(code); });
        core::runtime::SetBeepHandler([] {});
        companies::RegisterCompanyChoice();
        messages.otherDialogs = [this](QDialog& dialog) {
            modalShown << dialog.objectName();
            if (auto* choice = qobject_cast<companies::SCELTA*>(&dialog)) {
                if (!companyToChoose.isEmpty()) {
                    choice->Combo1->setCurrentIndex(choice->Combo1->findText(companyToChoose));
                    choice->combo1Click();
                }
                preselected = choice->Combo1->currentText();
                preselectedYear = choice->Combo2->currentText();
                choice->command1->click();
            }
        };
        window = std::make_unique<MDIForm1>();
    }
    void TearDown() override {
        CloseSessionArchives();
        core::gCompanyCode.clear();
        ClearWindowRegistry();
        window.reset();
        core::runtime::SetEndHandler({});
        core::runtime::SetBeepHandler({});
    }

    // The archives a start and the company choice keep open, closed for the next start.
    static void CloseSessionArchives() {
        for (const core::store::Archive archive :
             {core::store::Archive::Companies, core::store::Archive::VatCodes,
              core::store::Archive::CompanyYear, core::store::Archive::Chart,
              core::store::Archive::Counters})
            core::store::CloseForSession(archive, 0);
    }

    core::ParametersRecord StoredParameters() {
        OwnHandle handle(data.path() + "param");
        core::ParametersRecord stored;
        ReadById("1", stored, handle);
        handle.Close(0);
        return stored;
    }

    DataDirFixture data;
    MessageRecorder messages;
    std::unique_ptr<MDIForm1> window;
    QString companyToChoose = "Azienda di prova";
    QString preselected, preselectedYear;
    QStringList modalShown;
    std::vector<int> ended;
};

TEST_F(Startup, FreshStartShowsTheChosenCompanyAndYear) {
    platform::SetPdfPrinterFolder(nullptr);
    ASSERT_TRUE(window->formLoad());
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(core::gDataDir, data.path());
    EXPECT_EQ(core::gCompanyCode, "AB");
    EXPECT_EQ(core::gYear, data.year());
    EXPECT_EQ(window->Label4->text(), "Azienda di prova");
    EXPECT_EQ(window->Label2->text(), data.year());
    EXPECT_EQ(window->Label2->toolTip(), "Anno contabile corrente: " + data.year());
    for (const char* folder : {"Temp", "Immagini", "Spesometro"})
        EXPECT_TRUE(QFile::exists(data.path() + folder)) << folder;
    // Every print on the PDF printer goes there, with no print preview built.
    EXPECT_EQ(QDir(platform::PdfPrinterFolder()), QDir(data.path() + "Temp"));
    EXPECT_TRUE(modalShown.contains("SCELTA"));

    // The counters hold the program's version after the choice.
    core::CounterRecord version;
    ASSERT_EQ(ReadById("versione", version), 0);
    EXPECT_EQ(version.counterText, "7.0.9");
}

TEST_F(Startup, TheFirstRunWritesTheFourLookFieldsAndNothingElse) {
    core::ParametersRecord expected = StoredParameters();
    ASSERT_EQ(expected.initialised, 0);
    ASSERT_TRUE(window->formLoad());
    expected.initialised = 1;
    expected.showToolbar = 1;
    expected.showBackgroundPicture = 1;
    expected.backgroundStyle = 1;
    EXPECT_TRUE(core::records::Encode(StoredParameters()) == core::records::Encode(expected));
    EXPECT_FALSE(window->Picture5->isHidden());
    EXPECT_FALSE(window->PictureX->pixmap().isNull());
}

// A start that cannot open the company list names the data folder it tried in each of its
// messages - the program's own, or the one "rr" names (a relative one from the program's
// folder, wherever the program was started) - and writes no activity log anywhere.
TEST_F(Startup, AMissingCompanyListGivesTheMessagesNamingTheFolderTriedAndEnds) {
    const struct {
        const char* rr;      // nullptr: no "rr"
        const char* folder;  // the data folder tried, within the program's
    } cases[] = {{nullptr, ""}, {"archivi/comuni\r\n", "archivi/comuni/"}};
    ASSERT_EQ(core::store::KillByName(data.path() + "dataz"), 0);
    ASSERT_TRUE(QDir(data.path()).mkpath("archivi/comuni"));  // without a company list
    QTemporaryDir elsewhere;
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    for (const auto& c : cases) {
        if (c.rr) {
            QFile rr(data.path() + "rr");
            ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
            rr.write(c.rr);
        }
        messages.shown.clear();
        ended.clear();
        window = std::make_unique<MDIForm1>();
        EXPECT_FALSE(window->formLoad());
        EXPECT_EQ(ended, std::vector<int>{1});
        EXPECT_FALSE(window->isVisible());
        const QString line = "Cartella dei dati: " + data.path() + c.folder;
        ASSERT_EQ(messages.shown.size(), 3u) << c.folder;
        EXPECT_EQ(messages.shown[0].text, "ERRORE DOS\r" + line);
        EXPECT_EQ(messages.shown[0].title, "Errore");
        EXPECT_EQ(
            messages.shown[1].text,
            "Errore:  13\rOperazione: apertura file\rArchivio: azienda\rPosizione:  113\r" + line);
        EXPECT_EQ(messages.shown[2].text, QString::fromUtf8(kCompanyListMissing) + "\r\r" + line);
        EXPECT_EQ(messages.shown[2].style, core::kStyleCritical);
        EXPECT_FALSE(modalShown.contains("SCELTA"));
    }
    QDir::setCurrent(startedIn);
    for (const QString& folder :
         {data.path(), data.path() + "archivi/comuni/", elsewhere.path() + "/"}) {
        EXPECT_FALSE(QFile::exists(folder + "--.isx")) << folder.toStdString();
    }
}

// A data folder that cannot be reached - missing, a link, a loop of links - is told once, in
// the start's message, naming it; nothing is made or opened in it, nor through it.
TEST_F(Startup, ADataFolderThatCannotBeReachedIsToldOnceNamingIt) {
    QTemporaryDir outside;
    ASSERT_EQ(symlink("loop", QFile::encodeName(data.path() + "loop").constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(outside.path()).constData(),
                      QFile::encodeName(data.path() + "linked").constData()),
              0);
    for (const char* folder : {"missing", "loop", "linked"}) {
        SCOPED_TRACE(folder);
        QFile rr(data.path() + "rr");
        ASSERT_TRUE(rr.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rr.write(QByteArray(folder) + "\r\n");
        rr.close();
        messages.shown.clear();
        ended.clear();
        window = std::make_unique<MDIForm1>();
        EXPECT_FALSE(window->formLoad());
        EXPECT_EQ(ended, std::vector<int>{1});
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{QString::fromUtf8(kCompanyListMissing) + "\r\r" +
                                       "La cartella dei dati " + data.path() + folder +
                                       " non è raggiungibile (manca, oppure è un collegamento)"});
        EXPECT_FALSE(modalShown.contains("SCELTA"));
    }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data.path() + "missing"));
}

// "rr" that is a pipe no one writes or a link to an endless device stops the start at once
// with the message that names the folder of "rr", and nothing is opened or written.
TEST_F(Startup, AnRrThatIsNoSmallFileStopsTheStartNamingItsFolder) {
    const QByteArray rr = QFile::encodeName(data.path() + "rr");
    const struct {
        const char* name;
        std::function<int()> make;
    } cases[] = {{"pipe", [&] { return mkfifo(rr.constData(), 0600); }},
                 {"link to /dev/zero", [&] { return symlink("/dev/zero", rr.constData()); }}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.make(), 0) << c.name;
        messages.shown.clear();
        ended.clear();
        window = std::make_unique<MDIForm1>();
        EXPECT_FALSE(window->formLoad()) << c.name;
        EXPECT_EQ(ended, std::vector<int>{1}) << c.name;
        ASSERT_EQ(messages.texts(),
                  std::vector<QString>{QString::fromUtf8(kCompanyListMissing) + "\r\r" +
                                       "Cartella dei dati: " + data.path()})
            << c.name;
        EXPECT_FALSE(modalShown.contains("SCELTA"));
        EXPECT_FALSE(QFile::exists(data.path() + "Temp")) << c.name;
        ASSERT_EQ(unlink(rr.constData()), 0);
    }
}

// A settings file beside the program that is a pipe no one writes, or a link, is told once at
// the start naming it, and the start goes on with the program's own settings.
TEST_F(Startup, ASettingsFileThatIsNoSmallFileIsToldNamingItAndTheStartGoesOn) {
    const QString settings = data.path() + "vemla.ini";
    const QByteArray name = QFile::encodeName(settings);
    const struct {
        const char* what;
        std::function<int()> make;
        QString refusal;
    } cases[] = {
        {"pipe", [&] { return mkfifo(name.constData(), 0600); },
         settings + " non è un file ordinario e non viene letto"},
        {"link to /dev/zero", [&] { return symlink("/dev/zero", name.constData()); },
         "Il file " + settings +
             " è un collegamento: il programma non legge attraverso un collegamento nella "
             "cartella dei dati"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.make(), 0);
        messages.shown.clear();
        window = std::make_unique<MDIForm1>();
        EXPECT_TRUE(window->formLoad());
        EXPECT_TRUE(ended.empty());
        ASSERT_EQ(messages.texts(),
                  std::vector<QString>{c.refusal + QString::fromUtf8(kSettingsNotTaken)});
        EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
        EXPECT_TRUE(modalShown.contains("SCELTA"));
        CloseSessionArchives();
        ASSERT_EQ(unlink(name.constData()), 0);
    }
}

// Another user keeps swapping the settings file for a pipe while the program starts, start
// after start: each start reads the file or tells the pipe, and goes on; none waits.
TEST_F(Startup, ASettingsFileSwappedForAPipeDuringTheStartsNeverHoldsOneUp) {
    const QString settings = data.path() + "vemla.ini";
    const QString told = settings + " non è un file ordinario e non viene letto" +
                         QString::fromUtf8(kSettingsNotTaken);
    FileAndPipeSwap swap(settings.toStdString(), "[archivi]\npassword=x\n");
    for (int start = 0; start < 10; ++start) {
        SCOPED_TRACE(start);
        messages.shown.clear();
        window = std::make_unique<MDIForm1>();
        EXPECT_TRUE(window->formLoad());
        EXPECT_TRUE(ended.empty());
        EXPECT_TRUE(messages.texts().empty() || messages.texts() == std::vector<QString>{told});
        CloseSessionArchives();
    }
    EXPECT_FALSE(swap.failed());
}

// A restore interrupted in the data folder that the start cannot finish or undo stops the
// start - a marker naming something else than the folder's archives with the message naming
// the marker and the entry, a completion that fails with the message naming the folder - and
// nothing in the folder or outside it is renamed or removed.
TEST_F(Startup, AnInterruptedRestoreThatCannotBeFinishedStopsTheStartNamingTheFolder) {
    QTemporaryDir outside;
    const QString victim = outside.path() + "/vittima.ISD";
    for (const QString& path :
         {victim, victim + ".replace~", data.path() + "note.txt", data.path() + "note.txt.replace~",
          data.path() + "param.ISD.replace~"}) {
        WriteFile(path, path.toUtf8());
    }
    // Every regular file in both folders, with its content.
    const auto files = [&] {
        std::map<QString, QByteArray> found;
        for (const QString& folder : {data.path(), outside.path()}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly)) found[file.fileName()] = file.readAll();
            }
        }
        return found;
    };
    // A marker no restore writes is told naming it, with what it names and how to go on.
    const QString marker = data.path() + ".archives-replacing~";
    const auto bad = [&](const QString& entry) {
        return "Il file \"" + marker + "\", lasciato da un ripristino degli archivi, nomina \"" +
               entry + "\", che non è un archivio della cartella dei dati: nessun archivio è stato "
                       "modificato.\r\rSe nessuna postazione sta ripristinando gli archivi, eliminare "
                       "il file \"" + marker + "\" e riprovare.";
    };
    const struct {
        const char* what;
        QString entry;
        bool completionFails = false;
    } cases[] = {
        {"an entry outside the folder", QDir(data.path()).relativeFilePath(victim)},
        {"an absolute path", victim},
        {"a name that is not an archive's", "note.txt"},
        {"an empty name", ""},
        {"a valid marker whose completion fails", "param.ISD", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(data.path() + ".archives-replacing~",
              "vemla replacement 1\n1 1 " + c.entry.toUtf8() + "\nvemla replacement 1\n");
        const auto before = files();
        if (c.completionFails)
            isam::testing::PlanReplacementCall(1, isam::testing::ReplacementFault::Refuse);
        messages.shown.clear();
        ended.clear();
        window = std::make_unique<MDIForm1>();
        EXPECT_FALSE(window->formLoad());
        isam::testing::PlanReplacementCall(0, isam::testing::ReplacementFault::Refuse);
        EXPECT_EQ(ended, std::vector<int>{1});
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{c.completionFails
                                           ? QString::fromUtf8(kCompanyListMissing) + "\r\r" +
                                                 "Cartella dei dati: " + data.path()
                                           : bad(c.entry)});
        EXPECT_FALSE(modalShown.contains("SCELTA"));
        EXPECT_EQ(files(), before);
    }
}

// A marker that is no restore's, read unread past its bound, or a restore's new file that is a
// link or has a second name, stops the start at once naming the file to remove (every name
// quoted readable), the archives as they were and the file outside untouched; removed as the
// message says, the start goes on. A name planted at a new company's layout file while it is
// made stops the creation the same way.
TEST_F(Startup, AMarkerOrANewFileThatIsNoRestoresStopsTheStartNamingTheFileToRemove) {
    const QString marker = data.path() + ".archives-replacing~";
    const QString newParameters = data.path() + "param.ISD.replace~";
    QTemporaryDir outside;
    const QString victim = outside.path() + "/vittima";
    const auto told = [&](const QString& what, const QString& odd) {
        return "Il file \"" + marker + "\", lasciato da un ripristino degli archivi, " + what +
               ": nessun archivio è stato modificato.\r\rSe nessuna postazione sta ripristinando "
               "gli archivi, eliminare il file \"" + odd + "\" e riprovare.";
    };
    const auto hardLink = [&](const QString& name) {
        WriteFile(victim, "fuori");
        ASSERT_EQ(link(QFile::encodeName(victim).constData(), QFile::encodeName(name).constData()), 0);
    };
    const auto recorded = [&](const QByteArray& lines) {
        WriteFile(marker, "vemla replacement 1\n" + lines + "vemla replacement 1\n");
    };
    // The layout file of a new company's first archive, where a name is planted in the moment
    // between its removal and its creation.
    QString plantedLayout;
    const auto plantAtLayout = [&] {
        isam::testing::AtCreateAnew([&](const std::string& path) {
            if (!plantedLayout.isEmpty() || !path.ends_with(".ISM-new")) return;
            plantedLayout = QFile::decodeName(QByteArray::fromStdString(path));
            hardLink(plantedLayout);
        });
    };
    const QString longName(1 << 20, QLatin1Char('x'));
    const struct {
        const char* what;
        std::function<void()> plant;
        QString message;
        QString odd;
        bool newCompany = false;  // the step refused: a new company's creation, not the start
        bool readInPart = false;  // the marker is read no further than its bound of lines
    } cases[] = {
        {"a sparse marker of 1 GB",
         [&] {
             QFile file(marker);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(qint64(1) << 30));
         },
         told("è più grande di quanto un ripristino possa scrivere", marker), marker},
        {"a marker that is a pipe",
         [&] { ASSERT_EQ(mkfifo(QFile::encodeName(marker).constData(), 0666), 0); },
         told("non è un file regolare", marker), marker},
        {"a linked new file of the parameters",
         [&] {
             WriteFile(marker, "vemla replacement 1\n1 1 param.ISD\nvemla replacement 1\n");
             WriteFile(victim, "fuori");
             ASSERT_TRUE(QFile::link(victim, newParameters));
         },
         told("il nuovo file \"" + newParameters + "\" non è un file regolare", newParameters),
         newParameters},
        {"a marker with a second name, outside", [&] { hardLink(marker); },
         told("ha anche un altro nome (un collegamento fisso)", marker), marker},
        {"a new file of the parameters with a second name, outside",
         [&] {
             recorded("1 1 param.ISD\n");
             hardLink(newParameters);
         },
         told("il nuovo file \"" + newParameters +
                  "\" ha anche un altro nome (un collegamento fisso)",
              newParameters),
         newParameters},
        {"a marker of 3.5 million absent archives, within its bytes",
         [&] {
             QFile file(marker);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("vemla replacement 1\n");
             QByteArray lines;
             for (int i = 0; i < 3'500'000; ++i) {
                 lines += QByteArray("0 1 a") + QByteArray::number(1'000'000 + i) + ".ISD\n";
                 if (lines.size() > (1 << 20)) file.write(std::exchange(lines, {}));
             }
             file.write(lines + "vemla replacement 1\n");
         },
         told("è più grande di quanto un ripristino possa scrivere", marker), marker, false, true},
        {"a marker naming one archive twice",
         [&] { recorded("1 1 param.ISD\n0 1 param.ISM\n1 1 param.ISD\n"); },
         told("nomina due volte \"param.ISD\"", marker), marker},
        {"a marker naming a name of 1 MB", [&] { recorded("1 1 " + longName.toUtf8() + "\n"); },
         told("nomina \"" + longName.left(59) + QChar(0x2026) + longName.left(60) +
                  "\", che non è un archivio della cartella dei dati",
              marker),
         marker},
        {"a marker naming a name that turns the text's direction",
         [&] { recorded("1 1 nota" + QString(QChar(0x202E)).toUtf8() + "txt.exe\n"); },
         told("nomina \"nota txt.exe\", che non è un archivio della cartella dei dati", marker),
         marker},
        {"a hard link planted at a new company's layout file while it is made", plantAtLayout,
         QString(), QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.newCompany) {
            ASSERT_TRUE(window->formLoad());
        }
        c.plant();
        const QByteArray parameters = [&] {
            QFile file(data.path() + "param.ISD");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ASSERT_FALSE(parameters.isEmpty());
        messages.shown.clear();
        ended.clear();
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;
        const qint64 markerBytes = QFileInfo(marker).size();
        const std::uint64_t readBefore = BytesRead();
        if (c.newCompany) {
            EXPECT_EQ(companies::CreateNewCompany({"Piantata", "", "", ""}, data.year()),
                      companies::NewCompanyResult::Failed);
            isam::testing::AtCreateAnew({});
            // Told as a file of the archive that is a link, and nothing of it is left.
            ASSERT_FALSE(messages.texts().empty());
            EXPECT_EQ(messages.texts().front(), "UN FILE DELL'ARCHIVIO È UN COLLEGAMENTO");
            EXPECT_FALSE(QFileInfo::exists(plantedLayout.chopped(4)));
        } else {
            window = std::make_unique<MDIForm1>();
            EXPECT_FALSE(window->formLoad());
            EXPECT_EQ(ended, std::vector<int>{1});
            EXPECT_EQ(messages.texts(), std::vector<QString>{c.message});
        }
        // Nothing is read past what a marker may hold, and a marker of more lines than any
        // restore writes is read no further than its bound of lines, short of its end.
        const std::uint64_t read = BytesRead() - readBefore;
        EXPECT_LT(read, std::uint64_t(isam::kMarkerLimit));
        if (c.readInPart) {
            EXPECT_LT(read, std::uint64_t(markerBytes));
        }
        getrusage(RUSAGE_SELF, &usage);
        EXPECT_LT(usage.ru_maxrss - peakBefore, 64 * 1024) << "KB more at the peak";
        QFile kept(data.path() + "param.ISD");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), parameters) << "the archive as it was";
        const QString odd = c.newCompany ? plantedLayout : c.odd;
        ASSERT_FALSE(odd.isEmpty());
        EXPECT_TRUE(QFileInfo(odd).exists() || QFileInfo(odd).isSymLink() || c.newCompany);

        QFile::remove(odd);
        if (QFileInfo::exists(victim)) {
            QFile fuori(victim);
            ASSERT_TRUE(fuori.open(QIODevice::ReadOnly));
            EXPECT_EQ(fuori.readAll(), "fuori");
        }
        messages.shown.clear();
        ended.clear();
        if (c.newCompany) {
            EXPECT_EQ(companies::CreateNewCompany({"Piantata", "", "", ""}, data.year()),
                      companies::NewCompanyResult::Created);
            EXPECT_TRUE(messages.texts().empty());
            continue;
        }
        window = std::make_unique<MDIForm1>();
        EXPECT_TRUE(window->formLoad());
        EXPECT_TRUE(ended.empty());
        EXPECT_FALSE(QFileInfo::exists(marker));
        core::store::CloseForSession(core::store::Archive::Companies, 0);
        core::store::CloseForSession(core::store::Archive::VatCodes, 0);
    }
}

// A start that finds the folder's restore in another workstation's hands waits for it the
// lock wait, then says the archives are in use; once the other has finished, it goes on.
// Files of the data folder that are not the program's, though they end as its own do: a user's
// files ending as a replacement's leftovers, a dead batch of databases that are no archives
// (notes.ISD rolled back by it would lose what it holds), a pipe and a list naming /etc/passwd at
// the super-journal names of no archive. The start goes on, and each stays as it was - with the
// program's names told by the start itself, whatever the library held before.
TEST_F(Startup, FilesThatEndAsTheProgramsOwnButAreNotItsAreLeftAsTheyStand) {
    using namespace std::string_literals;
    isam::SetArchiveNameRule(nullptr);
    const std::string folder = data.path().toStdString();
    ASSERT_FALSE(
        testsupport::LeaveDeadPlainBatch({folder + "notes.ISD", folder + "altro.ISD"}).empty());
    ASSERT_EQ(mkfifo((folder + "zz.ISD-mj0000009AA").c_str(), 0600), 0);
    WriteFile(data.path() + "yy.ISD-mj0000009AB",
              QByteArray::fromStdString("/x/zz.ISD-journal\0/etc/passwd\0"s));
    for (const char* name : {"listino prezzi.ods.old~", "offerta.odt.old~", "offerta.odt",
                             "bozza.odt.replace~", "appunti.ISD.old~"}) {
        WriteFile(data.path() + name, name);
    }
    // Every entry of the folder that is none of the program's: its bytes, or what it is.
    const auto others = [&] {
        std::map<QString, QByteArray> found;
        for (const QFileInfo& entry : QDir(data.path()).entryInfoList(QDir::Files | QDir::System)) {
            const QString name = entry.fileName();
            if (core::FindArchiveKind(name.section('.', 0, 0)) != nullptr ||
                core::KindOfYearFile(name) != core::YearFile::None || name == "rr") {
                continue;
            }
            struct stat info {};
            QFile file(entry.filePath());
            found[name] = lstat(QFile::encodeName(entry.filePath()).constData(), &info) == 0 &&
                                  S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly)
                              ? file.readAll()
                              : QByteArray("<not a regular file>");
        }
        return found;
    };
    const auto before = others();
    ASSERT_TRUE(before.contains("notes.ISD-journal"));
    ASSERT_TRUE(window->formLoad());
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(core::gCompanyCode, "AB");
    EXPECT_EQ(others(), before);
}

// What stands at the super-journal names of archives the folder does not hold - names the
// program gives its archives, of a company not in the list, of a year not made - and that no
// journal names: a link leading nowhere, a pipe, a folder, a list naming /etc/passwd. No batch
// can have left it there: the start goes on, the company's archives open, and each stays as
// it stood.
TEST_F(Startup, WhatStandsAtTheSuperJournalNamesOfArchivesNotInTheFolderStopsNothing) {
    const QString folder = data.path();
    const QString link = folder + "2026ZZct.ISD-mj0000009AA",
                  pipe = folder + "2026ADct.ISD-mj0000009AB",
                  directory = folder + "2031ABiv.ISD-mj0000009AC",
                  list = folder + "ZZba.ISD-mj0000009AD";
    for (const char* archive : {"2026ZZct", "2026ADct", "2031ABiv", "ZZba"}) {
        ASSERT_NE(core::FindArchiveKind(archive), nullptr) << archive;
        ASSERT_FALSE(QFileInfo::exists(folder + archive + ".ISD")) << archive;
    }
    ASSERT_EQ(symlink(QFile::encodeName(folder + "nowhere").constData(),
                      QFile::encodeName(link).constData()),
              0);
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(directory));
    using namespace std::string_literals;
    const QByteArray listed = QByteArray::fromStdString("/x/2026ZZct.ISD-journal\0/etc/passwd\0"s);
    WriteFile(list, listed);
    ASSERT_TRUE(window->formLoad());
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(core::gCompanyCode, "AB");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), folder + "nowhere");
    struct stat info {};
    EXPECT_TRUE(lstat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(directory).isDir());
    QFile kept(list);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), listed);
}

TEST_F(Startup, AStartMeetingAnotherWorkstationsRestoreSaysTheArchivesAreInUse) {
    const QString marker = data.path() + ".archives-replacing~";
    ChildProcess restorer(HoldingFirstByte(QFile::encodeName(marker).toStdString()));
    ASSERT_EQ(restorer.Receive(), 0);
    const std::chrono::milliseconds limit = core::LockWaitLimit();
    core::SetLockWaitLimit(std::chrono::milliseconds(50));
    EXPECT_FALSE(window->formLoad());
    core::SetLockWaitLimit(limit);
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(messages.texts(), std::vector<QString>{core::ArchiveInUseText()});
    EXPECT_FALSE(modalShown.contains("SCELTA"));

    restorer.Kill();
    messages.shown.clear();
    ended.clear();
    window = std::make_unique<MDIForm1>();
    EXPECT_TRUE(window->formLoad());
    EXPECT_TRUE(ended.empty());
}

TEST_F(Startup, TheChoiceIsPreselectedFromTheLastExit) {
    QFile www(data.path() + "www");
    ASSERT_TRUE(www.open(QIODevice::WriteOnly));
    www.write("Azienda AAAAAAAAA\r\n");
    www.close();
    companyToChoose.clear();
    ASSERT_TRUE(window->formLoad());
    EXPECT_EQ(preselected, "Azienda AAAAAAAAA");
    EXPECT_EQ(preselectedYear, data.year());
    EXPECT_EQ(core::gCompanyCode, "AC");
}

TEST_F(Startup, ExitWritesTheCompanyForTheNextStart) {
    ASSERT_TRUE(window->formLoad());
    messages.answers = {core::kAnswerNo};  // the backup reminder declined
    ExitCommand();
    EXPECT_EQ(ended, std::vector<int>{0});
    QFile www(data.path() + "www");
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(www.readLine()).trimmed(), "Azienda di prova");
}

TEST_F(Startup, ClosingTheChoiceEndsTheProgram) {
    messages.otherDialogs = [](QDialog& dialog) { dialog.close(); };
    EXPECT_FALSE(window->formLoad());
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_EQ(core::gCompanyCode, "");
}

TEST_F(Startup, TheAgendaOpensAfterTheCompanyChoiceWhenTheParametersAskForIt) {
    OwnHandle handle(data.path() + "param");
    ASSERT_EQ(handle.status(), 0);
    core::ParametersRecord parameters;
    ASSERT_EQ(ReadById("1", parameters, handle), 0);
    parameters.showAgendaAtStart = 1;
    ASSERT_EQ(core::store::Store("1", parameters, handle), 0);
    handle.Close(0);
    bool agendaOpenAtChoice = true;
    RegisterWindow("AGENDA", [] { return new QWidget; });
    auto choose = messages.otherDialogs;
    messages.otherDialogs = [&](QDialog& dialog) {
        if (qobject_cast<companies::SCELTA*>(&dialog))
            agendaOpenAtChoice = OpenWindow("AGENDA") != nullptr;
        choose(dialog);
    };
    ASSERT_TRUE(window->formLoad());
    EXPECT_FALSE(agendaOpenAtChoice);
    EXPECT_NE(OpenWindow("AGENDA"), nullptr);
}

TEST_F(Startup, AParametersRecordThatCannotBeReadIsNeitherInitialisedNorWritten) {
    OwnHandle handle(data.path() + "param");
    ASSERT_EQ(handle.status(), 0);
    ASSERT_EQ(core::store::Remove<core::ParametersRecord>("1", handle), 0);
    handle.Close(0);

    ASSERT_TRUE(window->formLoad());
    const OwnHandle reopened(data.path() + "param");
    ASSERT_EQ(reopened.status(), 0);
    core::ParametersRecord stored;
    EXPECT_NE(ReadById("1", stored, reopened), 0) << "nothing was written";
    EXPECT_FALSE(messages.shown.empty()) << "the status check reported the failed read";
    EXPECT_FALSE(window->Picture5->isHidden()) << "the program still looks as on a first run";
}

TEST_F(Startup, ChoosingTheCompanyAgainClosesItsArchivesFirst) {
    ASSERT_TRUE(window->formLoad());
    int counterReadAtChoice = -1;
    auto choose = messages.otherDialogs;
    messages.otherDialogs = [&](QDialog& dialog) {
        core::CounterRecord version;
        counterReadAtChoice = ReadById("versione", version);
        choose(dialog);
    };
    companyToChoose = "Azienda AAAAAAAAA";
    window->Menu1->findChild<QAction*>("a1")->trigger();
    EXPECT_NE(counterReadAtChoice, 0) << "the counters were closed before the choice";
    EXPECT_EQ(core::gCompanyCode, "AC");
    EXPECT_EQ(window->Label4->text(), "Azienda AAAAAAAAA");
    core::CounterRecord version;
    EXPECT_EQ(ReadById("versione", version), 0);
}

TEST_F(Startup, AnExitThatCannotWriteTheLastCompanyReportsItAndStillEnds) {
    ASSERT_TRUE(window->formLoad());
    ASSERT_TRUE(QDir(data.path()).mkdir("www"));  // a folder where the file should go
    messages.answers = {core::kAnswerNo};
    messages.shown.clear();
    ExitCommand();
    // The folder is named, then the exit says the module could not be loaded.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[1].text, data.path() + "www non è un file ordinario e non viene scritto"
                                          ": spostarlo fuori dalla cartella dei dati e riprovare");
    EXPECT_EQ(messages.shown[2].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (75)");
    EXPECT_EQ(ended, std::vector<int>{0});
}

}  // namespace
}  // namespace main_window
