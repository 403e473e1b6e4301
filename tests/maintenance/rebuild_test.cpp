// The index rebuild VALL2: the order, retry and message rules with a fake rebuilder, and the
// library's own rebuild on the installed archives.
#include <sqlite3.h>

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/windows/startup.h"
#include "isam/isam.h"
#include "maintenance/index_rebuild.h"
#include "maintenance/windows/index_rebuild_window.h"
#include "maintenance_fixture.h"
#include "support/child_process.h"

namespace maintenance::test {
namespace {

// Answers of the fake, by archive: a list of (status, message) for successive rebuilds;
// archives without answers rebuild with 0 and "-EOF-,".
class FakeRebuilder : public IndexRebuilder {
public:
    // Keyed by the name Short gives. Each rebuild takes the first answer off its archive's list,
    // so {{4, ...}, {0, ...}} means 4 at the first try and 0 at the second.
    std::map<QString, std::vector<std::pair<int, QString>>> answers;
    // Short name of the archive whose rebuild throws; left empty, it matches no archive.
    QString throwAt;
    // Must be set before the first rebuild or map: both dereference it without a check.
    QStringList* calls = nullptr;  // the test's record of the calls

    // The call is recorded before the throw and before the answer is picked, so a failed try
    // counts in the record too.
    int VTRebuild(const QString& fileName, QString& message) override {
        const QString name = Short(fileName);
        *calls << "rebuild " + name;
        if (name == throwAt) throw std::runtime_error("libreria non caricata");
        // For an archive without answers this adds an empty list, which leads to the default
        // answer below.
        auto& queue = answers[name];
        if (queue.empty()) {
            message = kEndOfFileMessage;
            return 0;
        }
        // Copies the pair: the erase that follows destroys the element it came from.
        const auto [status, text] = queue.front();
        queue.erase(queue.begin());
        message = text;
        return status;
    }
    int VTMakeMap(const QString& fileName) override {
        *calls << "map " + Short(fileName);
        // A status other than 0, which must not turn into an error: "sd" is mapped twice in the
        // first test and its line still reads "OK".
        return 7;
    }
    // "2024ABsd" -> "sd", "cpag" -> "cpag", "ABba" -> "ba"
    static QString Short(const QString& fileName) {
        // Works on the bare file name: 6 characters go for the year and company, 2 for the company
        // alone, and a common archive such as "cpag" keeps its name.
        QString name = QFileInfo(ArchiveOfDataFile(fileName)).fileName();
        if (name.startsWith("2024AB")) return name.mid(6);
        if (name.startsWith("AB")) return name.mid(2);
        return name;
    }
};

// Puts the fake behind VALL2 through the rebuilder factory, so that the window's own code runs
// while the test decides each archive's answer.
class RebuildTest : public MaintenanceTest {
protected:
    RebuildTest() {
        // The lambda reads the members when a rebuilder is asked for, so a test may fill them
        // after this constructor as long as it does so before ClickOk.
        SetIndexRebuilderFactory([this] {
            auto fake = std::make_unique<FakeRebuilder>();
            // A copy: the answers one fake uses up are still there for the next one. The calls,
            // shared by pointer, add up over the runs of a test.
            fake->answers = answers;
            fake->throwAt = throwAt;
            fake->calls = &calls;
            return fake;
        });
    }
    // The factory holds this fixture's address and gOsName is global: left set, both would reach
    // into the tests that follow.
    ~RebuildTest() override {
        SetIndexRebuilderFactory({});
        core::gOsName.clear();
    }

    // Shows VALL2 and clicks "OK" once; the window's lines and whether it closed itself.
    struct Run {
        QStringList lines;
        bool closed = false;
    };
    // The handler does the clicking while ShowModal has the window up, so it is set before the
    // window is shown. It reads the lines and the result before the window is destroyed.
    Run ClickOk() {
        Run run;
        messages.otherDialogs = [&run](QDialog& dialog) {
            // The cast is unchecked: it holds because VALL2 is the dialog shown while this handler
            // is set.
            auto& window = static_cast<VALL2&>(dialog);
            window.command1->click();
            for (int i = 0; i < window.List1->count(); ++i) run.lines << window.List1->item(i)->text();
            run.closed = window.result() == QDialog::Accepted;
        };
        VALL2 window;
        core::runtime::ShowModal(window);
        // The handler refers to the local run, so it must not outlive this call.
        messages.otherDialogs = {};
        return run;
    }
    // The full file name the window shows for a short name, "sd" giving a path that ends in
    // "/2024ABsd.isd"; a null string for a name that is not on the list.
    QString File(const QString& name) const {
        for (const RebuildListEntry& entry : kRebuildList)
            if (QString::fromLatin1(entry.name) == name) return RebuildFileName(entry);
        return {};
    }

    std::map<QString, std::vector<std::pair<int, QString>>> answers;
    QString throwAt;
    QStringList calls;
};

// "sd" answers 4 and then 0, so it ends as OK with no trace of the first try in its line; "cpag"
// answers 5 with a text and is the one error of the run.
TEST_F(RebuildTest, RetriesAfterStatus4AndListsEveryArchiveInOrderWithItsErrors) {
    answers["sd"] = {{4, "-EOF-,"}, {0, "-EOF-,"}};
    answers["cpag"] = {{5, "errore x"}};
    // Taken before the run, to tell at the end that the session's archives were closed and opened
    // again.
    const auto handles = SessionHandles();
    const Run run = ClickOk();

    // Stops the test on a wrong count, since the lines are then read by index.
    ASSERT_EQ(run.lines.size(), 18);
    const char* order[] = {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf",
                           "cc", "cx", "param", "gg", "cpag", "civa", "dataz", "ba", "ra"};
    for (int i = 0; i < 18; ++i) {
        if (QString(order[i]) == "cpag") continue;
        EXPECT_EQ(run.lines[i], "OK archivio " + File(order[i])) << i;
    }
    EXPECT_EQ(run.lines[13], "ERRORE su archivio " + File("cpag") + " errore x");
    EXPECT_TRUE(File("sd").endsWith("/2024ABsd.isd"));
    // The map is made again before the second try, not just before the first. "ct" and "param" are
    // rebuilt with no map at all.
    EXPECT_EQ(calls.filter(QRegularExpression(" sd$")),
              QStringList({"map sd", "rebuild sd", "map sd", "rebuild sd"}));
    EXPECT_EQ(calls.filter(QRegularExpression(" ct$")), QStringList({"rebuild ct"}));
    EXPECT_EQ(calls.filter(QRegularExpression(" param$")), QStringList({"rebuild param"}));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Ci sono errori negli archivi. Rilanciare di nuovo la "
                                      "ricostruzione degli indici e verificare se il problema si "
                                      "risolve.");
    EXPECT_EQ(messages.shown[0].title, "Attenzione");
    EXPECT_TRUE(Log().contains("Effettuata ricostruzione indici (errori)"));
    EXPECT_FALSE(run.closed);
    EXPECT_NE(SessionHandles(), handles);
    EXPECT_TRUE(SessionOpen());
}

// A text other than "-EOF-," is what the line shows, and makes an error even with status 0. With
// "-EOF-," the status decides: 5 and -3 are errors, 11 gives "--" without being one. A positive
// number has a space where the minus would be, hence the two spaces before 5.
TEST_F(RebuildTest, LineOfEachAnswer) {
    const struct {
        int status;
        const char* message;
        QString line;  // with FILE for the file name
        bool error;
    } cases[] = {
        {5, "-EOF-,", "ERRORE  5  su archivio FILE", true},
        {-3, "-EOF-,", "ERRORE -3  su archivio FILE", true},
        {0, "file troncato", "ERRORE su archivio FILE file troncato", true},
        {5, "file troncato", "ERRORE su archivio FILE file troncato", true},
        {11, "-EOF-,", "-- archivio FILE", false},
        {1, "-EOF-,", "OK archivio FILE", false},  // the second try answers 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        answers.clear();
        answers["tt"] = {{c.status, c.message}};
        // Each case shows the window anew; without this, back() could be a message of the case
        // before.
        messages.shown.clear();
        const Run run = ClickOk();
        ASSERT_EQ(run.lines.size(), 18);
        EXPECT_EQ(run.lines[5], QString(c.line).replace("FILE", File("tt")));
        EXPECT_EQ(run.closed, !c.error);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, c.error ? "Attenzione" : "Vemla");
    }
}

// With no answers set, each archive rebuilds with 0 at its first try.
TEST_F(RebuildTest, WithoutErrorsTellsLogsAndCloses) {
    const Run run = ClickOk();
    EXPECT_EQ(run.lines.size(), 18);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "La ricostruzione degli indici è stata effettuata");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
    EXPECT_EQ(messages.shown[0].title, "Vemla");
    // The space before the line's end stays when there is no "(errori)" to follow it; either line
    // ending is accepted.
    EXPECT_TRUE(Log().contains("Effettuata ricostruzione indici \n") ||
                Log().contains("Effettuata ricostruzione indici \r\n"))
        << Log().toStdString();
    EXPECT_FALSE(Log().contains("(errori)"));
    EXPECT_TRUE(run.closed);
    EXPECT_TRUE(SessionOpen());
    // The bank, asset and withholding archives exist (made when missing).
    for (const char* suffix : {"cc", "cx", "ra"}) EXPECT_TRUE(QFile::exists(core::YearArchiveName(suffix) + ".ISD"));
}

// An exception, unlike an error status, ends the run: five archives are done, "tt" gets the sixth
// line with the exception's text, and the twelve after it are not tried. The session must be
// opened again all the same.
TEST_F(RebuildTest, ARebuilderThatFailsOutrightLeavesTheSessionOpen) {
    throwAt = "tt";
    const Run run = ClickOk();
    ASSERT_EQ(run.lines.size(), 6);
    EXPECT_EQ(run.lines[5], "ERRORE su archivio " + File("tt") + " libreria non caricata");
    EXPECT_FALSE(run.closed);
    EXPECT_TRUE(SessionOpen());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Errore (ric. indici)");
    EXPECT_EQ(messages.shown[1].title, "Attenzione");
}

TEST_F(RebuildTest, TheReducedSequenceRebuildsElevenArchivesWithoutMaps) {
    // This name selects the reduced sequence; the fixture's destructor clears it.
    core::gOsName = "Vista";
    answers["ia"] = {{4, "-EOF-,"}};
    const Run run = ClickOk();
    ASSERT_EQ(run.lines.size(), 11);
    EXPECT_EQ(run.lines.first(), "OK archivio " + File("pc"));
    EXPECT_EQ(run.lines.last(), "OK archivio " + File("cpag"));
    // A second try would have found the answers used up and got 0, so an error line here proves
    // there was none.
    EXPECT_EQ(run.lines[1], "ERRORE  4  su archivio " + File("ia"));  // no second try
    EXPECT_TRUE(calls.filter(QRegularExpression("^map")).isEmpty());
    EXPECT_FALSE(run.closed);
}

using LibraryRebuildTest = MaintenanceTest;

// A first run with nothing in the way shows that all 18 archives can be rebuilt, so the error of
// the second comes from the workstation holding "civa".
TEST_F(LibraryRebuildTest, RebuildsEveryArchiveAndAnArchiveInUseElsewhereIsAnError) {
    LibraryIndexRebuilder library;
    AddChartEntry("00051", "Banca");
    RebuildOutcome outcome = RebuildIndexes(library, false);
    ASSERT_EQ(outcome.lines.size(), 18);
    for (const QString& line : outcome.lines) EXPECT_TRUE(line.startsWith("OK archivio ")) << line.toStdString();
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_TRUE(outcome.chartFailure.isEmpty());
    EXPECT_TRUE(SessionOpen());

    const QString civa = core::CommonArchiveName("civa");
    // Taken after the first rebuild, which may itself change the files.
    const auto before = Folder(dir());
    auto child = OpenElsewhere(civa);
    outcome = RebuildIndexes(library, false);
    ASSERT_EQ(outcome.lines.size(), 18);
    EXPECT_EQ(outcome.lines[14], "ERRORE su archivio " + civa +
                                     ".isd archivio in uso su un'altra postazione");
    EXPECT_EQ(outcome.errors, 2) << outcome.lines.join("\n").toStdString();
    // The refused archive keeps both its files byte for byte.
    for (const char* file : {"civa.ISD", "civa.ISM"}) EXPECT_EQ(Folder(dir()).at(file), before.at(file));
    // Only after the second run and its checks: "civa" has to be in use throughout.
    child->Kill();
}

// The ids of an archive's records, read through the library; {"<refused N>"} when it does not
// open.
std::vector<std::string> Ids(const QString& archive) {
    std::int32_t h = 0;
    // A refusal comes back as a list of one text, so that callers compare it just as they compare
    // ids.
    if (const int status = VmxOpen(archive.toStdString(), 0, 3, h, ""); status != isam::kOk)
        return {"<refused " + std::to_string(status) + ">"};
    std::vector<std::string> ids;
    std::string key, second, id;
    isam::Record record;
    while (VmxGet(h, 0, 2, key, second, id, record) == isam::kOk) ids.push_back(id);
    // The archive must not stay open here: the rebuild that follows has to find it free.
    VmxClose(h);
    return ids;
}

// Archives that another program changed with the sqlite3 shell - one on the rebuild's list, a
// session archive and a common one off it - refused at their opens, are rebuilt by the run as
// the program makes them: each off the list gets a line of its own after the list's, and each
// opens again with every record it held.
TEST_F(LibraryRebuildTest, AnArchiveAnotherProgramChangedIsRebuiltWholeOnTheListOrOff) {
    const QString data = dir();
    AddChartEntry("00051", "Banca");
    // One kind of schema object for each archive. The trigger removes nothing when planted, but
    // any later insert into that database would leave just the new row.
    const struct {
        const char* archive;
        const char* sql;
    } planted[] = {
        {"2024ABia", "CREATE TRIGGER pulisci AFTER INSERT ON records BEGIN "
                     "DELETE FROM records WHERE rowid <> NEW.rowid; END"},
        {"2024ABpr", "CREATE VIEW progressivi AS SELECT id FROM records"},
        {"nn", "CREATE INDEX per_pagina ON records(f1)"},
    };
    std::map<QString, std::vector<std::string>> before;
    for (const auto& p : planted) {
        const QString archive = data + p.archive;
        // Read before the change, since afterwards the archive no longer opens.
        before[archive] = Ids(archive);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(archive + ".ISD").constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, p.sql, nullptr, nullptr, nullptr), SQLITE_OK) << p.sql;
        // Closed before the library opens the archive, so that the refusal comes from the changed
        // schema and not from this connection.
        sqlite3_close(db);
        EXPECT_EQ(Ids(archive), std::vector<std::string>{"<refused 36>"}) << p.archive;
    }
    // An empty archive would pass the last comparison without proving that any record was kept.
    ASSERT_FALSE(before[data + "2024ABpr"].empty());

    LibraryIndexRebuilder library;
    const RebuildOutcome outcome = RebuildIndexes(library, false);
    // 18 lines of the list, where "2024ABia" has its usual place, plus one each for "nn" and
    // "2024ABpr".
    ASSERT_EQ(outcome.lines.size(), 20) << outcome.lines.join("\n").toStdString();
    for (const QString& line : outcome.lines)
        EXPECT_TRUE(line.startsWith("OK archivio ")) << line.toStdString();
    // The extra lines follow the run's order, the common archive first, not the order of planting.
    EXPECT_EQ(outcome.lines[18], "OK archivio " + data + "nn.isd");
    EXPECT_EQ(outcome.lines[19], "OK archivio " + data + "2024ABpr.isd");
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_TRUE(SessionOpen());
    for (const auto& [archive, ids] : before) EXPECT_EQ(Ids(archive), ids) << archive.toStdString();
    // Whole, the run lists the archives of its list alone.
    EXPECT_EQ(RebuildIndexes(library, false).lines.size(), 18);
}

// A file in the way beside an archive (here a folder at its journal's name) is named in the
// archive's line as the program names it everywhere, never as a bare status number; the
// archive is left as it was and the others are rebuilt.
TEST_F(LibraryRebuildTest, AFileInTheWayIsNamedInItsArchivesLine) {
    LibraryIndexRebuilder library;
    const QString civa = core::CommonArchiveName("civa");
    // Folder leaves folders out, so the one made next does not show in any comparison.
    const auto before = Folder(dir());
    // SQLite keeps a database's rollback journal at the file's name plus "-journal"; a folder
    // there cannot be opened as one.
    ASSERT_TRUE(QDir().mkdir(civa + ".ISD-journal"));
    const RebuildOutcome outcome = RebuildIndexes(library, false);
    ASSERT_EQ(outcome.lines.size(), 18);
    const QString line = outcome.lines[14];
    EXPECT_TRUE(line.startsWith("ERRORE su archivio " + civa + ".isd ")) << line.toStdString();
    EXPECT_TRUE(line.contains("civa.ISD-journal")) << line.toStdString();
    EXPECT_TRUE(line.contains("una cartella")) << line.toStdString();
    EXPECT_FALSE(line.contains("errore 34")) << line.toStdString();
    EXPECT_FALSE(line.contains('\r')) << "one line of the list";
    // 18 less the one in error: the run goes on past "civa" to the archives after it.
    EXPECT_EQ(outcome.lines.filter(QRegularExpression("^OK archivio ")).size(), 17);
    for (const char* file : {"civa.ISD", "civa.ISM"}) EXPECT_EQ(Folder(dir()).at(file), before.at(file));
}

}  // namespace
}  // namespace maintenance::test
