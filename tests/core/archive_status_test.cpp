// The archive status check: boxes, the general message and the activity log.
#include "core/archive_status.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <vector>

#include "core/activity_log.h"
#include "core/dates.h"
#include "core/every_status_report_kept.h"
#include "core/file_in_the_way_text.h"
#include "core/not_as_made_text.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/window_runtime.h"
#include "isam/busy_archive.h"
#include "isam/held_folder.h"
#include "isam/isam.h"
#include "platform/control_characters.h"
#include "support/fixtures/message_recorder.h"

namespace {

class ArchiveStatusCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::gDataDir = dir.path() + "/";
        core::gYear = "2024";
        core::gCompanyCode = "AB";
        core::gToday = "15/03/2024";
        core::runtime::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); });
        core::runtime::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override {
        core::runtime::SetClock({});
        core::runtime::SetBeepHandler({});
        core::gYear.clear();
        core::gCompanyCode.clear();
    }
    QString Log(const QString& name = "2024AB--.isx") {
        QFile file(core::gDataDir + name);
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir dir;
    int beeps = 0;
    MessageRecorder messages;
};

TEST_F(ArchiveStatusCheck, SuccessIsSilent) {
    core::CheckStatus(0, 2, 6, 23);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Log(), "<missing>");
}

TEST_F(ArchiveStatusCheck, MissingArchiveOnOpen) {
    core::CheckStatus(13, 2, 6, 23);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "ERRORE DOS");
    EXPECT_EQ(messages.shown[0].style, 16);
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(messages.shown[1].text,
              "Errore:  13\rOperazione: apertura file\rArchivio: iva acquisti\rPosizione:  23");
    EXPECT_EQ(messages.shown[1].style, 48);
    EXPECT_EQ(messages.shown[1].title, "Errore durante operazione sugli archivi");
    EXPECT_EQ(core::gLogMessage,
              "Errore:  13 Operazione: apertura file Archivio: iva acquisti Posizione:  23");
    EXPECT_EQ(Log(),
              "---------------\r\n15/03/2024 09:05:07\r\nErrore:  13 Operazione: apertura file "
              "Archivio: iva acquisti Posizione:  23\r\n---------------\r\n");
    EXPECT_EQ(core::LastArchiveStatus(), 13);  // the check never changes the status
    EXPECT_EQ(beeps, 1 + 2);     // the check's beep and one per message window
}

TEST_F(ArchiveStatusCheck, StatusBoxesByStatus) {
    const struct {
        int status;
        const char* box;
        const char* title;
    } cases[] = {{11, "DISCO PIENO", "Errore"},
                 {12, "OUT OF MEMORY", "Vemla"},
                 {13, "ERRORE DOS", "Errore"},
                 {14, "ERRORE DISCO", "Errore"},
                 {18, "TROPPI FILE APERTI", "Errore"},
                 {32, "UN FILE DELL'ARCHIVIO È UN COLLEGAMENTO", "Errore"},
                 {2, nullptr, nullptr},
                 {29, nullptr, nullptr}};
    for (const auto& c : cases) {
        messages.shown.clear();
        core::CheckStatus(c.status, 4, 4, 3200);
        if (c.box) {
            ASSERT_EQ(messages.shown.size(), 2u) << c.status;
            EXPECT_EQ(messages.shown[0].text, c.box);
            EXPECT_EQ(messages.shown[0].title, c.title);
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.status;
        }
        EXPECT_TRUE(messages.shown.back().text.startsWith(
            QString("Errore:  %1\rOperazione: registrazione dati\rArchivio: progressivi\r")
                .arg(c.status)));
    }
}

TEST_F(ArchiveStatusCheck, AnArchiveHeldElsewherePastTheWaitIsToldAsInUseOnly) {
    // A kBusy that names no archive, as the library notes one (an earlier test's stays noted).
    isam::detail::NotingBusy(isam::kBusy, std::string());
    core::CheckStatus(26, 4, 4, 9902);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Archivio in uso su un'altra postazione: riprovare tra qualche istante.");
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(Log(), "<missing>");  // not an archive error
    EXPECT_EQ(core::LastArchiveStatus(), 26);
}

// A pipe another user put at an archive's journal, as the open meets it: the user is told
// which file to remove, its name cut to a readable length and blanked, and nothing else.
TEST_F(ArchiveStatusCheck, AFileInTheWayIsToldByItsNameOnly) {
    const QString tab = QStringLiteral("\t"), turn = QChar(0x202E);
    struct Case {
        QString folder;  // under the data folder
        QString shown;   // the end of the file's path as the message shows it (empty: cut)
    };
    const QString deep = QString(120, QChar('d'));
    for (const Case& c :
         {Case{"", "iv.ISD-journal"}, Case{"a" + tab + "b" + turn + "/", "a b /iv.ISD-journal"},
          Case{deep + "/", QString()}}) {
        SCOPED_TRACE(c.folder.toStdString());
        // A long path is quoted cut, as every name a message quotes, its file's name in view.
        const QString shown =
            c.shown.isEmpty() ? platform::ReadableName(core::gDataDir + c.folder + "iv.ISD-journal")
                              : c.shown;
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.contains(QChar(0x2026)));
            EXPECT_TRUE(shown.endsWith("d/iv.ISD-journal"));
        }
        ASSERT_TRUE(QDir().mkpath(core::gDataDir + c.folder));
        const std::string name = QFile::encodeName(core::gDataDir + c.folder + "iv").toStdString();
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, "x10$"), isam::kOk);
        ASSERT_EQ(mkfifo((name + ".ISD-journal").c_str(), 0666), 0);
        std::int32_t handle = 0;
        messages.shown.clear();
        beeps = 0;
        core::CheckStatus(VmxOpen(name, 0, 3, handle, ""), core::kOpOpen, core::kArchiveSalesVat, 23);
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString text = messages.shown[0].text;
        EXPECT_TRUE(text.startsWith("Al posto del file \"")) << text.toStdString();
        EXPECT_TRUE(text.contains(shown + "\" c'è una pipe: il programma non lo apre e non ha "
                                          "scritto nulla.\r\rEliminare \""))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(shown + "\" dalla cartella dei dati e riprovare."))
            << text.toStdString();
        EXPECT_FALSE(text.contains(tab) || text.contains(turn));
        EXPECT_EQ(messages.shown[0].style, 16);
        EXPECT_EQ(messages.shown[0].title, "Errore");
        EXPECT_EQ(Log(), "<missing>");  // the archive is not at fault
        EXPECT_EQ(core::LastArchiveStatus(), isam::kFileInTheWay);
        // Removed, the archive opens.
        ASSERT_TRUE(QFile::remove(QFile::decodeName(QByteArray::fromStdString(name)) + ".ISD-journal"));
        EXPECT_EQ(VmxOpen(name, 0, 3, handle, ""), isam::kOk);
        VmxClose(handle);
    }
}

// An archive that another program changed, as its open meets it: the user is told what stands
// there, its name blanked, that the archive is not used, and what makes it anew - "Ricostruzione
// indici" with its company and year in use - and nothing else.
TEST_F(ArchiveStatusCheck, AnArchiveAnotherProgramChangedIsToldByWhatStandsThereAndWhatRebuildsIt) {
    const std::string name = QFile::encodeName(core::gDataDir + "2024ABia").toStdString();
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, "x10$"), isam::kOk);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".ISD").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER \"pu\tli\u202Esci\" AFTER INSERT ON records BEGIN "
                           "DELETE FROM records; END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::int32_t handle = 0;
    core::CheckStatus(VmxOpen(name, 0, 3, handle, ""), core::kOpOpen, core::kArchivePurchaseVat,
                      23);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "L'archivio 2024ABia è stato modificato fuori dal programma, con un trigger "
              "\"pu li sci\" che il programma non crea: il programma non lo usa e non vi ha "
              "scritto nulla.\r\rPer rimetterlo come lo crea il programma, con tutti i suoi dati, "
              "eseguire \"Ricostruzione indici\" dal menu Varie, con l'azienda AB e l'anno 2024 "
              "in uso.");
    EXPECT_EQ(messages.shown[0].style, 16);
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(Log(), "<missing>");  // the program's own writes are not at fault
    EXPECT_EQ(core::LastArchiveStatus(), isam::kNotAsMade);

    // What stands there, and where the rebuild reaches the archive from.
    using Kind = isam::NotAsMade::Kind;
    using How = isam::NotAsMade::How;
    const struct {
        isam::NotAsMade found;
        const char* object;
        const char* inUse;
    } cases[] = {
        {{Kind::View, How::Foreign, "v", "/dati/ABba"}, "una vista \"v\" che il programma non crea",
         ", con l'azienda AB in uso"},
        {{Kind::Index, How::Foreign, "i", "/dati/civa"},
         "un indice \"i\" che il programma non crea", ""},
        {{Kind::Table, How::Foreign, "sqlite_stat1", "/dati/2025ACpr"},
         "una tabella \"sqlite_stat1\" che il programma non crea",
         ", con l'azienda AC e l'anno 2025 in uso"},
        {{Kind::Table, How::Changed, "records", "/dati/2025ACpr"},
         "la tabella \"records\" diversa da come la crea il programma",
         ", con l'azienda AC e l'anno 2025 in uso"},
        {{Kind::Index, How::Changed, "records_k1", "/dati/param"},
         "l'indice \"records_k1\" diverso da come lo crea il programma", ""},
        {{Kind::Index, How::Missing, "records_k1", "/dati/param"},
         "l'indice \"records_k1\" mancante", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::SchemaObjectText(c.found), c.object);
        const QString archive = QFileInfo(QString::fromStdString(c.found.archive)).fileName();
        EXPECT_EQ(core::NotAsMadeText(c.found),
                  "L'archivio " + archive + " è stato modificato fuori dal programma, con " +
                      c.object +
                      ": il programma non lo usa e non vi ha scritto nulla.\r\rPer rimetterlo "
                      "come lo crea il programma, con tutti i suoi dati, eseguire \"Ricostruzione "
                      "indici\" dal menu Varie" +
                      c.inUse + ".");
    }
}

// A second name at a file beside the archive: that file's name is the one to remove; at the
// archive's own database or layout file, which hold the books and their layout, the other
// name is; at its journal, which may hold a batch's way back, none is, and the user is told to
// have it looked at. A journal naming a file that is no super-journal, and a super-journal
// listing files that are no archives' journals, are told the same way.
TEST_F(ArchiveStatusCheck, AFileInTheWayIsToldWithTheNameToRemoveOrNone) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    enum class Advice { RemoveThis, RemoveOther, RemoveNone };
    enum class Planted { SecondName, NamingOutside, ListingOther };
    struct Case {
        const char* file;
        Planted planted;
        Advice advice;
    };
    const auto bigEndian = [](std::uint32_t n) {
        return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    };
    for (const Case& c :
         {Case{".ISF", Planted::SecondName, Advice::RemoveThis},
          Case{".ISD", Planted::SecondName, Advice::RemoveOther},
          Case{".ISM", Planted::SecondName, Advice::RemoveOther},
          Case{".ISD-journal", Planted::SecondName, Advice::RemoveNone},
          Case{".ISD-journal", Planted::NamingOutside, Advice::RemoveNone},
          Case{".ISD-mj0123AB9CD", Planted::ListingOther, Advice::RemoveNone}}) {
        const bool secondName = c.planted == Planted::SecondName;
        SCOPED_TRACE(std::string(c.file) + " planted as " +
                     std::to_string(static_cast<int>(c.planted)));
        // An archive of a company not in the list: a name the program gives its archives, so
        // that a super-journal named after it is one of the program's to judge.
        const std::string name = QFile::encodeName(core::gDataDir + "ZZba").toStdString();
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, "x10$"), isam::kOk);
        const std::string other = QFile::encodeName(outside.filePath("altro")).toStdString();
        // A journal that SQLite takes as hot, with no page; naming `super` as its super-journal
        // when one is given.
        const auto hotJournal = [&](const std::string& super) {
            std::string journal = std::string(1, '\x01') + std::string(511, '\0');
            if (super.empty()) return journal;
            std::uint32_t sum = 0;
            for (char ch : super) sum += static_cast<std::uint32_t>(static_cast<int>(ch));
            return journal + super + bigEndian(static_cast<std::uint32_t>(super.size())) +
                   bigEndian(sum) + "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
        };
        if (std::string(c.file) == ".ISD-journal") {
            std::ofstream(name + c.file, std::ios::binary)
                << hotJournal(c.planted == Planted::NamingOutside ? other : std::string());
        }
        // A super-journal is judged when a journal that SQLite plays back names it: the
        // archive's own, here.
        if (c.planted == Planted::ListingOther) {
            std::ofstream(name + c.file, std::ios::binary) << other << '\0';
            std::ofstream(name + ".ISD-journal", std::ios::binary) << hotJournal(name + c.file);
        }
        if (secondName)
            ASSERT_EQ(link((name + c.file).c_str(), other.c_str()), 0);
        else
            std::ofstream(other) << "altro";
        std::int32_t handle = 0;
        messages.shown.clear();
        core::CheckStatus(VmxOpen(name, 0, 3, handle, ""), core::kOpOpen, core::kArchiveSalesVat, 23);
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString text = messages.shown[0].text;
        const QString quoted =
            "\"" + platform::ReadableName(core::gDataDir + "ZZba" + c.file) + "\"";
        EXPECT_EQ(text.contains("un collegamento fisso"), secondName) << text.toStdString();
        EXPECT_EQ(text.contains("elenca") || text.contains("nomina file estranei"),
                  c.planted == Planted::ListingOther)
            << text.toStdString();
        EXPECT_EQ(text.endsWith("Eliminare " + quoted + " dalla cartella dei dati e riprovare."),
                  c.advice == Advice::RemoveThis)
            << text.toStdString();
        EXPECT_EQ(
            text.endsWith("Eliminare l'altro nome del file (non " + quoted + ") e riprovare."),
            c.advice == Advice::RemoveOther)
            << text.toStdString();
        EXPECT_EQ(text.contains(quoted) && text.endsWith("non va eliminato: farlo esaminare "
                                                         "dall'assistenza prima di riprovare."),
                  c.advice == Advice::RemoveNone)
            << text.toStdString();
        EXPECT_EQ(text.count("Eliminare"), c.advice == Advice::RemoveNone ? 0 : 1)
            << text.toStdString();
        // The other name gone (or the file looked at and put aside), the archive opens.
        ASSERT_EQ(unlink(secondName ? other.c_str() : (name + c.file).c_str()), 0);
        ASSERT_EQ(VmxOpen(name, 0, 3, handle, ""), isam::kOk);
        VmxClose(handle);
        ASSERT_EQ(VmxKill(name), isam::kOk);
        unlink(other.c_str());
    }
}

// A batch's files that come from an older state of the archives (an older copy of the folder
// brought back): every one of them is named, none is to be removed, and the user is told to
// have them examined, and that moving them out of the data folder, kept, lets work go on.
TEST(OlderStateText, NamesEveryFileOfTheBatchAndAdvisesRemovingNone) {
    EXPECT_EQ(core::FileInTheWayText(
                  {isam::FileInTheWay::What::OlderState, "/dati/2026ADia.ISD-journal", {}}),
              "Il file \"/dati/2026ADia.ISD-journal\" viene da uno stato precedente degli "
              "archivi (da una copia più vecchia della cartella dei dati): il programma non lo "
              "usa per ripristinare gli archivi e non ha scritto nulla.\r\r"
              "Il file può contenere dati degli archivi e non va eliminato: farlo esaminare "
              "dall'assistenza prima di riprovare. Per continuare intanto a lavorare, spostare "
              "il file fuori dalla cartella dei dati e conservarlo.");
    const struct {
        isam::FileInTheWay file;
        QString begins;
        QString ends;
    } cases[] = {
        {{isam::FileInTheWay::What::OlderState, "/dati/2026ADia.ISD-journal", {}},
         "Il file \"/dati/2026ADia.ISD-journal\" viene da uno stato precedente degli archivi",
         "non va eliminato: farlo esaminare dall'assistenza prima di riprovare. Per continuare "
         "intanto a lavorare, spostare il file fuori dalla cartella dei dati e conservarlo."},
        {{isam::FileInTheWay::What::OlderState,
          "/dati/2026ADia.ISD-journal",
          {"/dati/2026ABia.ISD-mj0123AB9CD"}},
         "I file \"/dati/2026ADia.ISD-journal\" e \"/dati/2026ABia.ISD-mj0123AB9CD\" vengono da "
         "uno stato precedente degli archivi",
         "non vanno eliminati: farli esaminare dall'assistenza prima di riprovare. Per "
         "continuare intanto a lavorare, spostare i file fuori dalla cartella dei dati e "
         "conservarli."},
    };
    for (const auto& c : cases) {
        const QString text = core::FileInTheWayText(c.file);
        EXPECT_TRUE(text.startsWith(c.begins)) << text.toStdString();
        EXPECT_TRUE(text.contains("copia più vecchia della cartella dei dati"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.ends)) << text.toStdString();
        EXPECT_FALSE(text.contains("Eliminare")) << text.toStdString();
    }
}

// A file in the way of a removal (a year's deletion goes on past it, removing the other
// archives): the text says the file is not removed and the operation incomplete, never that
// nothing was written; what to do stays as for an open, a batch's older files kept.
TEST(RemovalInTheWayText, SaysTheOperationIsIncompleteNeverThatNothingWasWritten) {
    using What = isam::FileInTheWay::What;
    EXPECT_EQ(core::RemovalInTheWayText({What::Folder, "/dati/2026ADia.ISD"}),
              "Al posto del file \"/dati/2026ADia.ISD\" c'è una cartella: il programma non lo "
              "elimina e l'operazione resta incompleta.\r\rEliminare \"/dati/2026ADia.ISD\" "
              "dalla cartella dei dati e riprovare.");
    for (const isam::FileInTheWay& file :
         {isam::FileInTheWay{What::Pipe, "/dati/2026ADia.ISF"},
          isam::FileInTheWay{What::OlderState, "/dati/2026ADia.ISD-journal"},
          isam::FileInTheWay{What::OlderState, "/dati/2026ADia.ISD-journal",
                             {"/dati/2026ADia.ISD-mj0123AB9CD"}}}) {
        const QString removal = core::RemovalInTheWayText(file), open = core::FileInTheWayText(file);
        EXPECT_TRUE(removal.contains("l'operazione resta incompleta.\r\r")) << removal.toStdString();
        EXPECT_FALSE(removal.contains("non ha scritto nulla")) << removal.toStdString();
        EXPECT_EQ(removal.section("\r\r", 1), open.section("\r\r", 1));
    }
}

// A file in the way inside a folder the program holds through its descriptor (a restore's
// staging folder) is named, with the files of its batch, under the name the folder was made at.
TEST(FileInTheWayText, NamesAFileOfAHeldFolderUnderTheFoldersName) {
    const std::string held = isam::HeldFolderPath(7);
    isam::NameHeldFolder(7, "/dati/Temp/ripristino-abc123/");
    const QString shown = "\"/dati/Temp/ripristino-abc123/2024ABpc.ISD-journal\"";
    EXPECT_EQ(core::FileInTheWayText({isam::FileInTheWay::What::Folder, held + "2024ABpc.ISD-journal"}),
              "Al posto del file " + shown +
                  " c'è una cartella: il programma non lo apre e non ha scritto nulla.\r\r"
                  "Eliminare " + shown + " dalla cartella dei dati e riprovare.");
    const QString older = core::FileInTheWayText({isam::FileInTheWay::What::OlderState,
                                                  held + "2024ABpc.ISD-journal",
                                                  {held + "2024ABpc.ISD-mj0123AB9CD"}});
    EXPECT_TRUE(older.startsWith("I file " + shown +
                                 " e \"/dati/Temp/ripristino-abc123/2024ABpc.ISD-mj0123AB9CD\""))
        << older.toStdString();
    isam::ForgetHeldFolder(7);
}

TEST_F(ArchiveStatusCheck, CloseShowsOnlyTheStatusBoxAndLogs) {
    core::CheckStatus(12, 3, 37, 3008);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "OUT OF MEMORY");
    EXPECT_EQ(messages.shown[0].title, "Vemla");
    EXPECT_EQ(core::gLogMessage,
              "Errore:  12 Operazione: chiusura file Archivio: ritenute acconto Posizione:  3008");
    core::CheckStatus(2, 3, 1, 88);
    EXPECT_EQ(messages.shown.size(), 1u);  // nothing shown for a close without a box
    EXPECT_EQ(Log().count("---------------\r\n"), 4);
}

TEST_F(ArchiveStatusCheck, ReportsHeldBackUntilTheOutermostScopeEndsShowOnlyTheFirstFailure) {
    {
        core::KeepFirstStatusReport save;
        {
            core::KeepFirstStatusReport draw;
            core::CheckStatus(14, 4, 4, 296);
            EXPECT_TRUE(draw.failed());
        }
        core::CheckStatus(2, 4, 6, 297);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(beeps, 0);
        EXPECT_EQ(Log(), "<missing>");
        core::CheckStatus(0, 4, 6, 298);  // the caller's status
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "ERRORE DISCO");
    EXPECT_EQ(messages.shown[1].text,
              "Errore:  14\rOperazione: registrazione dati\rArchivio: progressivi\rPosizione:  296");
    EXPECT_EQ(Log().count("---------------\r\n"), 2);
    EXPECT_EQ(core::LastArchiveStatus(), 0);  // the caller's status is left as it was
    core::KeepFirstStatusReport clean;
    EXPECT_FALSE(clean.failed());
}

TEST_F(ArchiveStatusCheck, UnnamedArchivesAndOperations) {
    core::CheckStatus(2, 4, 47, 1311);
    EXPECT_EQ(messages.shown.back().text,
              "Errore:  2\rOperazione: registrazione dati\rArchivio: \rPosizione:  1311");
    core::CheckStatus(2, 9, 33, 5);
    EXPECT_EQ(messages.shown.back().text, "Errore:  2\rOperazione: \rArchivio: \rPosizione:  5");
    core::CheckStatus(2, 5, 1, -3);
    EXPECT_TRUE(messages.shown.back().text.endsWith("Archivio: piano conti\rPosizione: -3"));
}

TEST_F(ArchiveStatusCheck, LogBeforeACompanyIsChosen) {
    core::gYear.clear();
    core::gCompanyCode.clear();
    core::CheckStatus(13, 2, 3, 1);
    EXPECT_TRUE(Log("--.isx").contains("Archivio: azienda"));
}

TEST_F(ArchiveStatusCheck, UnwritableLogIsSilent) {
    core::gDataDir = dir.path() + "/missing-folder/";
    core::CheckStatus(14, 5, 9, 164);
    EXPECT_EQ(messages.shown.size(), 2u);  // the boxes still show
}

// A message of several lines is written on one: the log keeps four lines an entry.
TEST_F(ArchiveStatusCheck, AnEntryKeepsItsMessageOnOneLine) {
    core::gLogMessage =
        "Effettuato ripristino dati /media/a\r\n---------------\r\n01/01/2024 b.zip";
    ASSERT_TRUE(core::AppendActivityLog().written());
    EXPECT_EQ(Log(),
              "---------------\r\n15/03/2024 09:05:07\r\n"
              "Effettuato ripristino dati /media/a  ---------------  01/01/2024 b.zip\r\n"
              "---------------\r\n");
}

// A log at its bound takes the next entry by giving up its oldest entries: what stays is its
// newest whole entries within the part it keeps, then the new one.
TEST_F(ArchiveStatusCheck, ALogAtItsBoundGivesUpItsOldestEntriesForTheNext) {
    const auto entry = [](int n, qsizetype longer = 0) {
        return QByteArray("---------------\r\n14/03/2024 18:00:00\r\nVoce ") +
               QByteArray::number(n).rightJustified(7, '0') + QByteArray(longer, 'x') +
               "\r\n---------------\r\n";
    };
    const qsizetype size = entry(0).size();
    const int entries = int(core::kActivityLogMostBytes / size);
    // The bound, exactly: the first entry longer by what the others leave.
    QByteArray log = entry(0, core::kActivityLogMostBytes - entries * size);
    log.reserve(core::kActivityLogMostBytes);
    for (int n = 1; n < entries; ++n) log += entry(n);
    ASSERT_EQ(log.size(), core::kActivityLogMostBytes);
    {
        QFile file(core::gDataDir + "2024AB--.isx");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(log), log.size());
    }
    core::gLogMessage = "Effettuato backup ROSSI SRL";
    core::WriteArchiveErrorLog();
    const QByteArray after = Log().toUtf8();
    const QByteArray added =
        "---------------\r\n15/03/2024 09:05:07\r\nEffettuato backup ROSSI "
        "SRL\r\n---------------\r\n";
    EXPECT_LE(after.size(), core::kActivityLogKeptBytes);
    ASSERT_TRUE(after.endsWith(added));
    // Every entry kept whole, the newest in order, and none dropped but those beyond the part
    // kept (and the one cut there).
    const QByteArray kept = after.chopped(added.size());
    ASSERT_EQ(kept.size() % size, 0);
    const int first = entries - int(kept.size() / size);
    EXPECT_GT(kept.size(), core::kActivityLogKeptBytes - added.size() - size);
    for (int n = first; n < entries; ++n)
        ASSERT_EQ(kept.mid((n - first) * size, size), entry(n)) << n;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"2024AB--.isx"});
}

// An entry as the writer makes it.
QByteArray Entry(const QByteArray& message, const QByteArray& date = "14/03/2024 18:00:00") {
    return "---------------\r\n" + date + "\r\n" + message + "\r\n---------------\r\n";
}

// A log of the program's own entries takes the next one, whatever its messages held (accents,
// characters the writer blanked, nothing).
TEST_F(ArchiveStatusCheck, TheProgramsOwnLogTakesTheNextEntry) {
    const QString texts[] = {"Effettuato backup CAFFÈ «DA NINO» S.R.L. — 100 €",
                             "riga\tcon\u2028separatori\u202e", "\uFEFFDitta \U0001D11E", "",
                             "Effettuato backup ROSSI"};
    QByteArray expected;
    for (const QString& text : texts) {
        core::gLogMessage = text;
        ASSERT_TRUE(core::AppendActivityLog().written()) << text.toStdString();
        expected += Entry(platform::BlankControlCharacters(text).toUtf8(), "15/03/2024 09:05:07");
    }
    EXPECT_EQ(Log().toUtf8(), expected);
}

// A log that is anything but the program's own entries takes no entry and is left as it stands
// - never appended to, never shortened, not even past the bound where the program's own log is
// trimmed - and the user is told once, naming it: one larger than its bound (a sparse one of
// 8 GiB, nothing of it read), other lines wherever they stand, the program's entries in another
// layout, a link to a log of the program's, a folder. Each case is a log of its own year.
TEST_F(ArchiveStatusCheck, ALogOfAnotherLayoutIsLeftAsItStandsAndToldOnce) {
    const QByteArray own = Entry("Effettuato backup ROSSI SRL");
    QByteArray lf = own;
    lf.replace("\r\n", "\n");
    const qint64 most = core::kActivityLogMostBytes;
    const QString otherFile = dir.path() + "/altro.txt";
    {
        QFile file(otherFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(own), own.size());
    }
    // Filled: the file is `size` bytes, of 'x' (in lines of 80 when `lines`) up to `bytes`.
    enum class Kind { File, Sparse, Filled, Link, Folder };
    const char* const kNotAsWritten =
        "non è nella forma in cui il programma lo scrive e non viene scritto";
    const struct {
        const char* what;
        Kind kind;
        QByteArray bytes;
        const char* told;
        qint64 size = 0;  // Sparse and Filled
        bool lines = false;
    } cases[] = {
        {"sparse, of 8 GiB", Kind::Sparse, {},
         "è più grande di quanto il programma vi scriva e non viene scritto", qint64(8) << 30},
        {"sparse, at the bound", Kind::Sparse, {}, kNotAsWritten, most},
        {"at the bound, without a line break", Kind::Filled, {}, kNotAsWritten, most},
        // The next entry needs a trim, which would keep the one entry.
        {"other lines up to the bound, then an entry", Kind::Filled, own, kNotAsWritten, most,
         true},
        {"other lines", Kind::File, "Appunti di Mario\r\nda controllare\r\n", kNotAsWritten},
        {"other lines, then entries", Kind::File, "Appunti\r\n" + own + own, kNotAsWritten},
        {"entries, then other lines", Kind::File, own + own + "Appunti\r\n", kNotAsWritten},
        {"entries with an empty line between", Kind::File, own + "\r\n" + own, kNotAsWritten},
        {"the program's entries with LF endings", Kind::File, lf + lf, kNotAsWritten},
        {"an entry with one LF ending", Kind::File, own + Entry("a\nb"), kNotAsWritten},
        {"an entry cut in its message, then a whole one", Kind::File, own + own.left(50) + own,
         kNotAsWritten},
        {"zero bytes, then an entry", Kind::File, QByteArray(40, '\0') + own, kNotAsWritten},
        {"an entry of five lines", Kind::File, own + Entry("Effettuato backup\r\nROSSI SRL"),
         kNotAsWritten},
        {"a time without seconds", Kind::File, Entry("Messaggio", "14/03/2024 18:00"),
         kNotAsWritten},
        {"a day of one digit", Kind::File, Entry("Messaggio", "4/03/2024 18:00:00"),
         kNotAsWritten},
        {"a rule of fourteen hyphens", Kind::File,
         "--------------\r\n14/03/2024 18:00:00\r\nMessaggio\r\n---------------\r\n",
         kNotAsWritten},
        {"a tab in a message", Kind::File, Entry("Effettuato\tbackup"), kNotAsWritten},
        {"a message not in UTF-8", Kind::File, Entry("Effettuato backup CAFF\xc8"),
         kNotAsWritten},
        {"a link to a log of the program's", Kind::Link, {}, "è un collegamento"},
        {"a folder", Kind::Folder, {}, "non è un file ordinario e non viene scritto"},
    };
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    int year = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::gYear = QString::number(++year);
        const QString log = core::gDataDir + core::gYear + "AB--.isx";
        const QByteArray name = QFile::encodeName(log);
        switch (c.kind) {
            case Kind::File:
            case Kind::Sparse:
            case Kind::Filled: {
                QFile file(log);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                QByteArray part(1024 * 80, 'x');
                if (c.lines) {
                    for (qsizetype at = 79; at < part.size(); at += 80) part[at] = '\n';
                }
                for (qint64 left = c.kind == Kind::Filled ? c.size - c.bytes.size() : 0;
                     left > 0; left -= part.size()) {
                    const qint64 now = std::min<qint64>(left, part.size());
                    ASSERT_EQ(file.write(part.first(qsizetype(now))), now);
                }
                ASSERT_EQ(file.write(c.bytes), c.bytes.size());
                file.close();
                if (c.kind == Kind::Sparse) {
                    ASSERT_EQ(truncate(name.constData(), off_t(c.size)), 0);
                }
                break;
            }
            case Kind::Link:
                ASSERT_TRUE(QFile::link(otherFile, log));
                break;
            case Kind::Folder:
                ASSERT_TRUE(QDir().mkdir(log));
                break;
        }
        struct stat before {};
        ASSERT_EQ(lstat(name.constData(), &before), 0);
        messages.shown.clear();
        for (int entry = 0; entry < 2; ++entry) {
            core::gLogMessage = "Effettuato backup ROSSI SRL";
            core::WriteArchiveErrorLog();
        }
        ASSERT_EQ(messages.shown.size(), 1u) << "told once";
        EXPECT_TRUE(messages.shown[0].text.contains(log + " " + c.told))
            << messages.shown[0].text.toStdString();
        struct stat after {};
        ASSERT_EQ(lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_blocks, before.st_blocks) << "nothing written";
        if (c.kind == Kind::File) {
            EXPECT_EQ(bytesOf(log), c.bytes);
        }
        // Removed, so that the folder holds only the logs of the cases after it.
        if (c.kind == Kind::Folder) {
            ASSERT_TRUE(QDir().rmdir(log));
        } else {
            ASSERT_TRUE(QFile::remove(log));
        }
    }
    EXPECT_EQ(bytesOf(otherFile), own) << "nothing written through the link";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"altro.txt"});
}

// A log whose last entry an append left cut (a power cut, a full disk: the start of an entry,
// zero bytes after it or in its place, as a file system grown before its bytes reached the
// disk leaves them) is the program's own: the cut entry goes, the next entry is added after the
// whole ones, and no one is told.
TEST_F(ArchiveStatusCheck, ALogWhoseLastEntryAnAppendLeftCutTakesTheNextEntry) {
    const QByteArray own = Entry("Effettuato backup ROSSI SRL");
    const QByteArray zeros(40, '\0');
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"an entry without its closing rule", own + own.chopped(17)},
        {"an entry cut in its message", own + own.left(50)},
        {"an entry cut in its day and time", own + own.left(20)},
        {"zero bytes where an entry was to stand", own + zeros},
        {"an entry cut, then zero bytes", own + own.left(50) + zeros},
        {"zero bytes alone", zeros},
    };
    int year = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::gYear = QString::number(++year);
        const QString log = core::gDataDir + core::gYear + "AB--.isx";
        {
            QFile file(log);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        messages.shown.clear();
        core::gLogMessage = "Effettuato ripristino";
        core::WriteArchiveErrorLog();
        EXPECT_TRUE(messages.shown.empty());
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = c.bytes.startsWith(own) ? own : QByteArray();
        EXPECT_EQ(file.readAll(), whole + Entry("Effettuato ripristino", "15/03/2024 09:05:07"));
    }
}

// The tail after a log's whole entries is cut off only when its writer can have left it there:
// the start of an entry it writes - its message cut within a character or after its CR, no
// longer than a message - zero bytes after it or not. Any other tail after a rule and a day
// (bytes no message holds, a message too long, lines ended by LF, a line appended) is another
// tool's: the log is left as it stands, byte for byte, and named once with what to do.
TEST_F(ArchiveStatusCheck, ALogsTailIsCutOffOnlyWhenItsWriterCanHaveLeftIt) {
    const QByteArray own = Entry("Effettuato backup ROSSI SRL");
    const QByteArray head = "---------------\r\n14/03/2024 18:00:00\r\n";  // a rule and a day
    // Characters of one, two, three and four bytes.
    const QByteArray wide = Entry(QString("Effettuato backup CAFFÈ € \U0001D11E").toUtf8());
    // A message of the most bytes, its last character of two.
    const QByteArray longest = QByteArray(core::kLogMessageMostBytes - 2, 'x') + "È";
    // Bytes of every value but the line feed, so that no line ends among them.
    QByteArray binary(60020, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i) binary[i] = char((i * 7919 + 13) % 255 + 11);
    struct Tail {
        std::string what;
        QByteArray bytes;
        bool writers;
    };
    const QByteArray zeros(40, '\0');
    std::vector<Tail> tails = {
        {"an entry cut in a character, then zero bytes",
         wide.left(wide.indexOf("\xE2\x82\xAC") + 2) + zeros, true},
        {"the longest message, cut after its CR", head + longest + "\r", true},
        {"the longest message, cut in its last character", head + longest.chopped(1), true},
        {"binary bytes", head + binary, false},
        {"binary bytes within a message's length", head + binary.left(200), false},
        {"an escape sequence", head + "Effettuato backup \x1b[2J\x1b[31mROSSI", false},
        {"a lone CR", head + "Effettuato backup\rROSSI", false},
        {"a CR after a character cut", head + "Effettuato backup CAFF\xC3\r", false},
        {"a tab", head + "Effettuato\tbackup", false},
        {"a zero byte within the message", head + "Effettuato" + zeros + "backup", false},
        {"a line separator, which the writer blanks", head + "Effettuato\xE2\x80\xA8", false},
        {"bytes not in UTF-8", head + "Effettuato backup CAFF\xC8 ROSSI", false},
        {"a character of two bytes begun too long", head + "Effettuato \xE0\x80", false},
        {"half a character of four bytes begun past the last", head + "Effettuato \xF4\x90", false},
        {"the start of half a surrogate pair", head + "Effettuato \xED\xA0", false},
        {"a byte that ends a character, alone", head + "Effettuato \x80", false},
        {"a message too long", head + QByteArray(core::kLogMessageMostBytes + 1, 'x'), false},
        {"the longest message and one byte more", head + longest + "\xC3", false},
        {"a message with a line ended by LF", head + "Effettuato backup\nROSSI", false},
        {"a day ended by LF", "---------------\r\n14/03/2024 18:00:00\nEffettuato", false},
        {"a line appended after the message", head + "Effettuato\r\nNota aggiunta", false},
        {"a line appended after an entry", "Nota aggiunta a mano", false},
    };
    for (qsizetype cut = 1; cut < wide.size(); ++cut)
        tails.push_back({"an entry cut at byte " + std::to_string(cut), wide.left(cut), true});
    int year = 2000;
    for (const Tail& tail : tails) {
        SCOPED_TRACE(tail.what);
        core::gYear = QString::number(++year);
        const QString log = core::gDataDir + core::gYear + "AB--.isx";
        const QByteArray bytes = own + tail.bytes;
        {
            QFile file(log);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        messages.shown.clear();
        for (int entry = 0; entry < 2; ++entry) {
            core::gLogMessage = "Effettuato ripristino";
            core::WriteArchiveErrorLog();
        }
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (tail.writers) {
            const QByteArray added = Entry("Effettuato ripristino", "15/03/2024 09:05:07");
            EXPECT_EQ(file.readAll(), own + added + added);
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_EQ(file.readAll(), bytes) << "left as it stands";
            EXPECT_EQ(messages.shown.size(), 1u) << "told once";
            EXPECT_TRUE(!messages.shown.empty() &&
                        messages.shown[0].text.startsWith("Il file " + log + " non è nella forma"));
        }
        ASSERT_TRUE(QFile::remove(log));
    }
}

// A log another tool changed (saved with LF endings, a line appended) is named with what to
// do, in the words the backup repeats; once the user has moved it out of the data folder, the
// next entry starts a new log and the moved one stays as it was.
TEST_F(ArchiveStatusCheck, ALogNotTheProgramsSaysWhatToDoAndMovedAwayANewOneStarts) {
    QByteArray lf = Entry("Effettuato backup ROSSI SRL");
    lf.replace("\r\n", "\n");
    const QString log = core::gDataDir + "2024AB--.isx";
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    for (const QByteArray& changed : {lf + lf, Entry("Effettuato backup") + "Nota\r\n"}) {
        {
            QFile file(log);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(changed), changed.size());
        }
        messages.shown.clear();
        core::gLogMessage = "Effettuato backup ROSSI SRL";
        const QString told =
            "Il file " + log +
            " non è nella forma in cui il programma lo scrive e non viene scritto: spostarlo "
            "fuori dalla cartella dei dati e conservarlo; il programma ne inizierà uno nuovo";
        EXPECT_EQ(core::AppendActivityLog().Refusal(), told);
        core::WriteArchiveErrorLog();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, told);
        const QString moved = kept.filePath("registro.isx");
        QFile::remove(moved);
        ASSERT_TRUE(QFile::rename(log, moved));
        core::gLogMessage = "Effettuato ripristino";
        core::WriteArchiveErrorLog();
        EXPECT_EQ(messages.shown.size(), 1u) << "the new log is the program's";
        EXPECT_EQ(Log().toUtf8(), Entry("Effettuato ripristino", "15/03/2024 09:05:07"));
        QFile file(moved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), changed);
        ASSERT_TRUE(QFile::remove(log));
    }
    // One larger than the bound is told with the same advice.
    ASSERT_TRUE(QFile(log).open(QIODevice::WriteOnly));
    ASSERT_EQ(truncate(QFile::encodeName(log).constData(), off_t(core::kActivityLogMostBytes + 1)),
              0);
    EXPECT_EQ(core::AppendActivityLog().Refusal(),
              "Il file " + log +
                  " è più grande di quanto il programma vi scriva e non viene scritto: spostarlo "
                  "fuori dalla cartella dei dati e conservarlo; il programma ne inizierà uno "
                  "nuovo");
}

// A message longer than the most an entry holds is cut at a character's end, "…" marking the
// cut, and the log stays the program's; so does one holding half a surrogate pair.
TEST_F(ArchiveStatusCheck, AMessageTooLongIsCutAndTheLogStaysTheProgramsOwn) {
    core::gLogMessage = "Ripristino dati non effettuato " + QString(20000, QChar(0x00E9));
    ASSERT_TRUE(core::AppendActivityLog().written());
    const QByteArray log = Log().toUtf8();
    const QByteArray start = "---------------\r\n15/03/2024 09:05:07\r\n";
    ASSERT_TRUE(log.startsWith(start));
    const QByteArray message =
        log.sliced(start.size()).chopped(QByteArray("\r\n---------------\r\n").size());
    EXPECT_LE(message.size(), core::kLogMessageMostBytes);
    EXPECT_GT(message.size(), core::kLogMessageMostBytes - 4);
    EXPECT_TRUE(message.startsWith("Ripristino dati non effettuato \xC3\xA9"));
    EXPECT_TRUE(message.endsWith("\xC3\xA9\xE2\x80\xA6")) << "whole characters, then the mark";
    core::gLogMessage = QString("Effettuato backup ") + QChar(0xD800) + "ROSSI";
    ASSERT_TRUE(core::AppendActivityLog().written());
    core::gLogMessage = "Effettuato ripristino";
    ASSERT_TRUE(core::AppendActivityLog().written());
    EXPECT_TRUE(Log().endsWith("Effettuato ripristino\r\n---------------\r\n"));
}

// A log told of is told again only after it has taken an entry: another file put in its place
// later is news to the user.
TEST_F(ArchiveStatusCheck, ALogToldOfIsToldAgainOnlyAfterItTookAnEntry) {
    const QString log = core::gDataDir + "2024AB--.isx";
    const auto plant = [&] {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Appunti\r\n");
    };
    plant();
    core::gLogMessage = "Effettuato backup ROSSI SRL";
    core::WriteArchiveErrorLog();
    core::WriteArchiveErrorLog();
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_TRUE(QFile::remove(log));
    core::WriteArchiveErrorLog();  // the program's log again
    EXPECT_EQ(messages.shown.size(), 1u);
    plant();
    core::WriteArchiveErrorLog();
    core::WriteArchiveErrorLog();
    EXPECT_EQ(messages.shown.size(), 2u);
}

// An entry is judged wherever a read of the log in parts cuts it: cut anywhere, more of it is
// asked for; whole, its length is given, whatever follows; anything else is refused at once
// (a rule or a day already too long to be one included).
TEST(ActivityLogEntries, AnEntryCutAnywhereAsksForMoreAndWholeGivesItsLength) {
    const QByteArray entry = Entry("Effettuato backup CAFFÈ");
    for (qsizetype cut = 0; cut < entry.size(); ++cut) {
        EXPECT_EQ(core::EntryLength(QByteArrayView(entry).first(cut)), 0) << cut;
    }
    EXPECT_EQ(core::EntryLength(entry), entry.size());
    EXPECT_EQ(core::EntryLength(entry + "Appunti"), entry.size());
    const struct {
        const char* what;
        QByteArray from;
    } refused[] = {
        {"a rule too long", "----------------"},
        {"a rule of LF", "---------------\n"},
        {"other text", "Appunti"},
        {"a day too long", "---------------\r\n14/03/2024 18:00:00 "},
        {"a day of letters", "---------------\r\n14/mar/2024 18:00:00\r\n"},
        {"a closing rule too long", Entry("a").chopped(2) + "--"},
    };
    for (const auto& c : refused) EXPECT_EQ(core::EntryLength(c.from), -1) << c.what;
}

TEST(ArchiveTables, NamesOfArchivesAndOperations) {
    EXPECT_EQ(core::ArchiveText(1), "piano conti");
    EXPECT_EQ(core::ArchiveText(20), "codici pag.");
    EXPECT_EQ(core::ArchiveText(32), "movimento componenti");
    EXPECT_EQ(core::ArchiveText(33), "");
    EXPECT_EQ(core::ArchiveText(38), "bilancio prev.");
    EXPECT_EQ(core::ArchiveText(48), "");
    EXPECT_EQ(core::OperationText(7), "cancellazione archivi");
    EXPECT_EQ(core::OperationText(0), "");
}

// A report's watch sees the archives that could not be created, opened or read since it was
// made, and names the first: shown at once or held back by a scope alike. A record not found,
// a failed close and a failed write are none of its reads; nor is what failed before it.
TEST_F(ArchiveStatusCheck, AReportsWatchSeesTheArchivesThatCouldNotBeRead) {
    using core::kArchiveChart, core::kArchivePurchaseVat, core::kArchiveSalesVat;
    const struct Check {
        int status, operation, archive;
    } open{isam::kFileInTheWay, core::kOpOpen, kArchivePurchaseVat},
        busyRead{isam::kBusy, core::kOpRead, kArchiveSalesVat},
        damagedRead{isam::kBadArchive, core::kOpRead, kArchiveChart},
        create{isam::kDiskFull, core::kOpCreate, kArchiveSalesVat},
        notFound{isam::kNotFound, core::kOpRead, kArchiveChart},
        close{isam::kDiskError, core::kOpClose, kArchiveSalesVat},
        write{isam::kDiskFull, core::kOpWrite, kArchiveSalesVat};
    enum class Held { No, First, Every };
    const struct Case {
        const char* name;
        std::vector<Check> checks;
        Held held;
        int failed;  // the archive named, 0 for none
    } cases[] = {
        {"an open refused", {open}, Held::No, kArchivePurchaseVat},
        {"a read of an archive held elsewhere", {busyRead}, Held::No, kArchiveSalesVat},
        {"a damaged read, then another", {damagedRead, open}, Held::No, kArchiveChart},
        {"a create that failed", {create}, Held::No, kArchiveSalesVat},
        {"held back by a save's scope", {busyRead, open}, Held::First, kArchiveSalesVat},
        {"held back by a snapshot", {open, busyRead}, Held::Every, kArchivePurchaseVat},
        {"a record not found", {notFound}, Held::No, 0},
        {"a failed close", {close}, Held::No, 0},
        {"a failed write", {write}, Held::No, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::CheckStatus(isam::kDiskError, core::kOpRead, kArchiveChart, 1);  // before the watch
        const core::ArchiveReadWatch watch;
        const auto check = [&] {
            for (const Check& k : c.checks) core::CheckStatus(k.status, k.operation, k.archive, 2);
        };
        if (c.held == Held::First) {
            const core::KeepFirstStatusReport held;
            check();
            EXPECT_EQ(watch.Failed(), c.failed != 0);  // seen before it is shown
        } else if (c.held == Held::Every) {
            const core::KeepEveryStatusReport held;
            check();
            EXPECT_EQ(watch.Failed(), c.failed != 0);
        } else {
            check();
        }
        EXPECT_EQ(watch.Failed(), c.failed != 0);
        EXPECT_EQ(watch.FailedArchive(), c.failed);
        const core::ArchiveReadWatch copy = watch;
        EXPECT_EQ(copy.FailedArchive(), c.failed);
        EXPECT_FALSE(core::ArchiveReadWatch().Failed());
    }
    // More failures than the check keeps: the watch names one of those since it was made.
    const core::ArchiveReadWatch watch;
    core::CheckStatus(isam::kBusy, core::kOpRead, kArchivePurchaseVat, 3);
    for (int i = 0; i < 40; ++i) core::CheckStatus(isam::kBusy, core::kOpRead, kArchiveSalesVat, 3);
    EXPECT_EQ(watch.FailedArchive(), kArchiveSalesVat);
}

}  // namespace
