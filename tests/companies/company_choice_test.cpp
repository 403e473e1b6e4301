// SCELTA: the company list, the year probe and its preselection, and the refusals.
#include "companies/windows/company_choice_window.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdint>

#include "companies/program_version.h"
#include "core/company_password.h"
#include "core/company_year_archives.h"
#include "core/dates.h"
#include "core/product.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/store/whole_archives.h"
#include "core/windows/about_windows.h"
#include "core/windows/message_window.h"
#include "core/windows/password_windows.h"
#include "isam/journal_builder.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"
#include "support/qt_printers.h"
#include "support/timed_keys.h"

namespace companies {
namespace {

// Each test starts with company AB in use and drives the real window through its own widgets and
// slots, with the beep silenced. Refusals are read from `messages`, a request to end the program
// from `ended`, and the outcome from the window's result and the session's globals, so a test can
// check both what the user was told and what changed.
class CompanyChoice : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        core::runtime::SetBeepHandler([] {});
        core::runtime::SetEndHandler([this](int code) { ended.push_back(code); });
    }
    void TearDown() override {
        // Some tests fix the date; without this reset it would carry over into the next test. The
        // end handler holds a pointer to this fixture, so it must be gone before the fixture is.
        core::runtime::SetClock({});
        core::runtime::SetBeepHandler({});
        core::runtime::SetEndHandler({});
    }
    // A year of the company as the program lists it: its company-year record "1".
    void AddYear(const QString& code, int year) {
        // Only the "ct" archive is created, with its record "1": enough for the year to be listed,
        // though the year has no chart or counters.
        const QString name = core::YearArchiveName(QString::number(year), code, "ct");
        ASSERT_EQ(core::store::CreateByName<core::CompanyYearRecord>(name), 0);
        const OwnHandle companyYear(name);
        ASSERT_EQ(core::store::Store("1", core::CompanyYearRecord{}, companyYear), 0);
    }
    // The old file goes first, so a null content leaves no file at all while "" leaves an empty
    // one; the tests tell these two cases apart. The file is not opened in text mode, so "\r\n"
    // reaches the disk as written.
    static void WriteFile(const QString& path, const char* content) {
        QFile::remove(path);
        if (!content) return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Chooses a company by name and confirms with OK; the three archives the choice opened
    // are closed again.
    void Confirm(const QString& name) {
        SCELTA choice;
        // The order is the user's: the company, its click, which fills the years and preselects
        // one, then OK, which acts on the year shown.
        choice.Combo1->setCurrentIndex(choice.Combo1->findText(name));
        choice.combo1Click();
        choice.command1->click();
        EXPECT_EQ(choice.result(), QDialog::Accepted);
        core::store::CloseForSession(core::store::Archive::Counters, 0);
        core::store::CloseForSession(core::store::Archive::CompanyYear, 0);
        core::store::CloseForSession(core::store::Archive::Chart, 0);
    }
    // Texts come back in the order of the list, so a comparison checks the sorting as well as the
    // contents.
    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }

    // Declared first and so destroyed last, after the recorder and the exit codes.
    DataDirFixture data;
    MessageRecorder messages;
    // The exit codes asked for, in order; empty means that nothing asked the program to end.
    std::vector<int> ended;
};

TEST_F(CompanyChoice, ListsTheInstalledCompaniesByName) {
    SCELTA choice;
    // "Azienda AAAAAAAAA" is AC and "Azienda di prova" is AB, so this order can only come from the
    // names: by code, AB would stand first.
    EXPECT_EQ(Items(choice.Combo1), (QStringList{"Azienda AAAAAAAAA", "Azienda di prova"}));
    EXPECT_EQ(choice.Combo1->currentIndex(), -1) << "no \"www\" yet: nothing preselected";
    EXPECT_EQ(choice.Combo2->count(), 0);
    EXPECT_FALSE(choice.Combo1->isEditable());
    EXPECT_FALSE(choice.Combo2->isEditable());
    EXPECT_EQ(choice.windowTitle(), "Scelte iniziali");
}

TEST_F(CompanyChoice, PreselectionFromTheLastExitByTheExactName) {
    core::CompanyRecord record;
    ASSERT_EQ(ReadById("AC", record), 0);
    // A name with commas, an ampersand and full stops: a reader of "www" that stopped at the first
    // comma would get "Rossi" and select nothing.
    record.companyName = "Rossi, Bianchi & C. s.n.c.";
    ASSERT_EQ(core::store::Rewrite("AC", record), 0);
    struct Case {
        const char* www;  // nullptr: no file
        const char* selected;
    };
    // The line end is not part of the name, and a name without its line end does not occur here.
    // The match is exact: "azienda di prova" differs only in its capital and selects nothing, as
    // do a company no longer there, an empty file and no file.
    for (const Case& c : {Case{nullptr, ""}, Case{"Azienda di prova\r\n", "Azienda di prova"},
                          Case{"Rossi, Bianchi & C. s.n.c.\r\n", "Rossi, Bianchi & C. s.n.c."},
                          Case{"azienda di prova\r\n", ""}, Case{"Azienda cancellata\r\n", ""},
                          Case{"", ""}}) {
        SCOPED_TRACE(c.www ? c.www : "no file");
        WriteFile(core::gDataDir + "www", c.www);
        SCELTA choice;
        EXPECT_EQ(choice.Combo1->currentText(), c.selected);
        // `*c.selected` looks at the first character, so "" means no company and therefore no
        // years, while a preselected company must have its years listed without any click.
        EXPECT_EQ(Items(choice.Combo2), *c.selected ? QStringList{data.year()} : QStringList{});
        EXPECT_EQ(choice.Combo2->currentText(), *c.selected ? data.year() : "");
    }
    // A name that matches no company is passed over in silence.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompanyChoice, TheInformationWindowUnlessItsSwitchSaysExactlyNn) {
    struct Case {
        const char* sugg6;  // nullptr: no file
        bool shown;
    };
    // Only "nn" as the first line, in small letters and with or without a line end, keeps the
    // window away. "NN" does not count, and neither does an "nn" on the second line, after "si".
    for (const Case& c : {Case{nullptr, true}, Case{"", true}, Case{"nn\r\n", false},
                          Case{"nn", false}, Case{"NN\r\n", true}, Case{"si\r\nnn\r\n", true}}) {
        SCOPED_TRACE(c.sugg6 ? c.sugg6 : "no file");
        WriteFile(core::InformationSwitchPath(), c.sugg6);
        QStringList shown;
        // Keeps the class name without its namespace, the part after the last "::": "core::PASS"
        // would give "PASS".
        messages.otherDialogs = [&](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className())
                         .section(QStringLiteral("::"), -1);
        };
        Confirm("Azienda di prova");
        EXPECT_EQ(shown, c.shown ? QStringList{"INFO5"} : QStringList{});
    }
}

TEST_F(CompanyChoice, YearsFromTheProbeAndThePreselectedYear) {
    // All four years get an archive, yet 1989 and 2051 are missing from the list expected below:
    // the probe covers a bounded span of years, not whatever is on disk.
    for (int year : {1989, 2022, 2023, 2051}) AddYear("AC", year);
    struct Case {
        int today;
        QString expected;
    };
    const QString installed = data.year();
    // The list is the same for each date; only the preselection follows the clock. In 2023 and
    // 2022 it falls on the year of that date, although later years are listed too.
    for (const Case& c : {Case{2023, "2023"}, Case{2024, installed}, Case{2022, "2022"}}) {
        // The case is captured by value because the clock stays set after the loop's variable is
        // gone, until the next pass or `TearDown` replaces it.
        core::runtime::SetClock([c] { return QDateTime(QDate(c.today, 6, 1), QTime(9, 0)); });
        SCELTA choice;
        choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda AAAAAAAAA"));
        choice.combo1Click();
        EXPECT_EQ(Items(choice.Combo2), (QStringList{"2022", "2023", installed}));
        EXPECT_EQ(choice.Combo2->currentText(), c.expected) << c.today;
    }
}

// The keyboard alone: a name typed at typing speed with "OK" focused goes whole to the company
// list, blanks included, and chooses that company (its years listed); Enter opens it.
TEST_F(CompanyChoice, ACompanyTypedWholeIsChosenAndEnterOpensIt) {
    // Keeps the information window out, so that Enter leads straight to the accepted choice.
    WriteFile(core::InformationSwitchPath(), "nn");
    // A quarter of the interval within which Qt joins keys into one search: at 400 ms the keys
    // come 100 ms apart, so the whole name counts as one search.
    const quint64 gap = static_cast<quint64>(QApplication::keyboardInputInterval()) / 4;
    // The preselected company is never the one typed, so the selection has to move. "azienda DI"
    // shows that a beginning is enough and that capitals do not matter: up to the blank it fits
    // both companies, and the "D" decides.
    const struct Case {
        const char* lastExit;  // "www": the company preselected
        const char* typed;
        const char* chosen;
        const char* code;
    } cases[] = {
        {"Azienda AAAAAAAAA", "Azienda di prova", "Azienda di prova", "AB"},
        {"Azienda di prova", "Azienda AAAAAAAAA", "Azienda AAAAAAAAA", "AC"},
        {"Azienda AAAAAAAAA", "azienda DI", "Azienda di prova", "AB"},
    };
    // Key times are made up and only rise. Each case starts 10000 after the last one's keys, far
    // enough for its first letter to begin a new search instead of extending the old one.
    quint64 at = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        WriteFile(core::gDataDir + "www", c.lastExit);
        // Cleared so that the code checked at the end can only come from this choice; AB, left by
        // `SetUp`, would otherwise satisfy the first case by itself.
        core::gCompanyCode.clear();
        SCELTA choice;
        choice.show();
        QApplication::setActiveWindow(&choice);
        QApplication::processEvents();
        // The starting point of the case: the letters are typed at a button, where a blank would
        // normally press it, and must reach the list instead.
        ASSERT_TRUE(choice.command1->hasFocus());

        at = testsupport::TypeTimed(nullptr, c.typed, at + 10000, gap);
        EXPECT_TRUE(choice.Combo1->hasFocus());
        EXPECT_EQ(choice.Combo1->currentText(), c.chosen);
        EXPECT_EQ(Items(choice.Combo2), QStringList{data.year()});
        // The focus is on the company list by now, so this also checks that Enter confirms from
        // there and not only from the button.
        testsupport::PressTimed(nullptr, Qt::Key_Return, "\r", at + gap);

        EXPECT_EQ(choice.result(), QDialog::Accepted);
        EXPECT_EQ(core::gCompanyCode, c.code);
        EXPECT_EQ(core::store::CompanyInUse().companyName, c.chosen);
        core::store::CloseForSession(core::store::Archive::Counters, 0);
        core::store::CloseForSession(core::store::Archive::CompanyYear, 0);
        core::store::CloseForSession(core::store::Archive::Chart, 0);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompanyChoice, AYearThatNoLongerOpensIsRefusedAndNothingChanges) {
    AddYear("AC", 2022);
    // The date makes 2022 the preselected year, the one whose archive is about to go.
    core::runtime::SetClock([] { return QDateTime(QDate(2022, 3, 1), QTime(9, 0)); });
    SCELTA choice;
    choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda AAAAAAAAA"));
    choice.combo1Click();
    ASSERT_EQ(choice.Combo2->currentText(), "2022");
    // Removed after the listing, so the window still offers a year that is no longer on disk.
    ASSERT_EQ(core::store::KillByName(core::YearArchiveName("2022", "AC", "ct")), 0);

    choice.command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Archivi azienda non aperti");
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(core::gCompanyCode, "AB");
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
    // This is also the value a dialog starts with: it shows that the choice was not accepted, not
    // that the window was closed.
    EXPECT_EQ(choice.result(), QDialog::Rejected);
    EXPECT_TRUE(ended.empty());
}

// A year listed when the company was chosen, found at OK as a deletion stopped part-way left
// it - this version's, after its record, or an earlier version's, before it - is not opened:
// the user is told to delete it again. One that lacks only archives their openers make opens.
TEST_F(CompanyChoice, AYearDeletedPartWayIsRefusedWithWordsToRepeatTheDeletion) {
    WriteFile(core::InformationSwitchPath(), "nn");
    const auto name = [](const char* suffix) {
        return core::YearArchiveName("2022", "AC", QString::fromLatin1(suffix));
    };
    // `killed` lists the archives removed and `recordGone` says whether record "1" leaves the "ct"
    // archive. Either the missing record or a missing chart is enough for a refusal. The case that
    // opens must stay last: it puts AC in use, while the refused ones expect to find AB.
    const struct {
        const char* left;
        std::vector<const char*> killed;
        bool recordGone;
        bool opened;
    } cases[] = {
        {"its record gone, every archive standing", {}, true, false},
        {"its record gone, its chart and counters too", {"pc", "pr"}, true, false},
        {"its record kept, its chart gone", {"pc"}, false, false},
        {"only its company-year archive left, with its record",
         {"pc", "pr", "tt", "ia", "iv", "ic", "si", "sd", "sf", "cc", "cx", "ra"}, false, false},
        {"without the archives their openers make", {"cc", "cx", "ra"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // Each pass needs the year whole before it is damaged, which is why the pass ends by
        // removing whatever is left of it.
        ASSERT_TRUE(core::CreateCompanyYearArchives("2022", "AC"));
        SCELTA choice;
        choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda AAAAAAAAA"));
        choice.combo1Click();
        choice.Combo2->setCurrentIndex(choice.Combo2->findText("2022"));
        ASSERT_EQ(choice.Combo2->currentText(), "2022");
        // The damage comes between the listing and OK, so it is OK itself that has to notice it.
        for (const char* suffix : c.killed) ASSERT_EQ(core::store::KillByName(name(suffix)), 0);
        if (c.recordGone) {
            // The block closes this handle before OK opens the same archive.
            const OwnHandle companyYear(name("ct"));
            ASSERT_EQ(core::store::Remove<core::CompanyYearRecord>("1", companyYear), 0);
        }

        choice.command1->click();
        if (c.opened) {
            EXPECT_EQ(choice.result(), QDialog::Accepted);
            EXPECT_EQ(core::gCompanyCode, "AC");
            EXPECT_TRUE(messages.shown.empty());
            core::store::CloseForSession(core::store::Archive::Counters, 0);
            core::store::CloseForSession(core::store::Archive::CompanyYear, 0);
            core::store::CloseForSession(core::store::Archive::Chart, 0);
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text,
                      "Gli archivi dell'anno 2022 dell'azienda \"Azienda AAAAAAAAA\" sono stati "
                      "cancellati solo in parte: l'anno non viene aperto. Ripetere la "
                      "cancellazione dell'anno da un'altra azienda (Varie, \"Cancellazione "
                      "archivi\").");
            EXPECT_EQ(messages.shown[0].title, "Errore");
            EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
            EXPECT_NE(choice.result(), QDialog::Accepted);
            EXPECT_EQ(core::gCompanyCode, "AB");
            EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
        }
        messages.shown.clear();
        // The results are not checked: some of these archives were already removed by the case
        // itself.
        for (const core::YearArchive& archive : core::kYearArchives)
            core::store::KillByName(name(archive.suffix));
    }
}

// A year one of whose archives (its counters, its chart, its purchase register) comes with a
// batch of an older state of the archives - an older copy's journal brought back - is refused
// at its choice, the journal named once with the way to go on, and is not opened: the choice
// stays, the company in use is as it was, none of the chosen company's archives is left open,
// so no window meets a raw status box. The journal moved out of the data folder, it opens.
TEST_F(CompanyChoice, ACompanyRefusedForAnOlderStateIsNotOpened) {
    WriteFile(core::InformationSwitchPath(), "nn");
    using core::store::Archive;
    const Archive session[] = {Archive::Counters, Archive::CompanyYear, Archive::Chart};
    // "ia" is not one of the three archives of the session, so its refusal must still leave those
    // three closed.
    const char* const suffixes[] = {"pr", "pc", "ia"};
    for (const char* suffix : suffixes) {
        SCOPED_TRACE(suffix);
        // The pass before ended with AC in use and its archives closed, so AB is put back in use
        // for the checks below.
        data.OpenSession("AB");
        // As "Cambio azienda" leaves them before the choice.
        for (const Archive archive : session) core::store::CloseForSession(archive, 0);
        const QString archive = core::YearArchiveName(data.year(), "AC", suffix);
        // SQLite looks for a rollback journal under the database's own name with "-journal" added,
        // so the archive's next open meets this file.
        const QString journal = archive + ".ISD-journal";
        {
            QFile database(archive + ".ISD");
            ASSERT_TRUE(database.open(QIODevice::ReadOnly));
            // The page size stands in bytes 16 and 17 of a SQLite file, high byte first: 0x10 and
            // 0x00 give 4096. The journal is built with the archive's own size.
            const QByteArray header = database.read(18);
            const std::uint32_t pageSize =
                (std::uint32_t(std::uint8_t(header[16])) << 8) | std::uint8_t(header[17]);
            // The journal of the archive's creation, beside the archive written since.
            const std::string bytes = isam::test::JournalHeader({pageSize}, 0, 0);
            QFile file(journal);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
        }
        messages.shown.clear();
        SCELTA choice;
        choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda AAAAAAAAA"));
        choice.combo1Click();
        choice.command1->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(
            "Il file \"" + journal + "\" viene da uno stato precedente degli archivi"))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.endsWith(
            "spostare il file fuori dalla cartella dei dati e conservarlo."));
        EXPECT_NE(choice.result(), QDialog::Accepted);
        EXPECT_TRUE(ended.empty());
        EXPECT_EQ(core::gCompanyCode, "AB");
        EXPECT_EQ(core::gYear, data.year());
        EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
        for (const Archive open : session) {
            // Closing must fail here: kOk would mean that the handle was still open after the
            // refusal.
            EXPECT_NE(VmxClose(core::store::Handle(open)), isam::kOk)
                << core::store::FileName(open).toStdString() << " left open";
        }

        QTemporaryDir kept;
        // Does what the message asks of the user: the journal is moved out of the data folder, not
        // deleted.
        ASSERT_TRUE(QFile::rename(journal, kept.filePath("journal")));
        SCELTA again;
        again.Combo1->setCurrentIndex(again.Combo1->findText("Azienda AAAAAAAAA"));
        again.combo1Click();
        again.command1->click();
        EXPECT_EQ(again.result(), QDialog::Accepted);
        EXPECT_EQ(core::gCompanyCode, "AC");
        // The list was not cleared, so the one message is still the refusal's and the second
        // choice added none.
        EXPECT_EQ(messages.shown.size(), 1u);
        for (const Archive archive : session) core::store::CloseForSession(archive, 0);
    }
}

// A year one of whose archives another program changed (a trigger added with the sqlite3
// shell) is listed and opened, the archive named with what stands there and what makes it anew,
// so that "Ricostruzione indici" can be run on it; the company-year archive itself, refused at
// the session's open too, is named again there.
TEST_F(CompanyChoice, AYearWithAnArchiveAnotherProgramChangedOpensNamingTheArchive) {
    WriteFile(core::InformationSwitchPath(), "nn");
    using core::store::Archive;
    const Archive session[] = {Archive::Counters, Archive::CompanyYear, Archive::Chart};
    // `plant` and `undo` are the SQL that adds and removes the foreign object, `named` the words
    // the message must use for it, and `told` the number of messages: "ct" is also a session
    // archive and is met twice, "ia" once.
    const struct {
        const char* suffix;
        const char* plant;
        const char* undo;
        const char* named;
        std::size_t told;
    } cases[] = {
        {"ia",
         "CREATE TRIGGER pulisci AFTER INSERT ON records BEGIN "
         "DELETE FROM records WHERE rowid <> NEW.rowid; END",
         "DROP TRIGGER pulisci", "un trigger \"pulisci\"", 1},
        {"ct", "CREATE VIEW anni AS SELECT id FROM records", "DROP VIEW anni",
         "una vista \"anni\"", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        data.OpenSession("AB");
        for (const Archive archive : session) core::store::CloseForSession(archive, 0);
        const QString archive = core::YearArchiveName(data.year(), "AC", c.suffix);
        const auto run = [&](const char* sql) {
            // A connection of its own, outside the program's archive layer and closed again at
            // once, so none is left open when the choice reads the archive.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(archive + ".ISD").constData(), &db),
                      SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(db);
        };
        run(c.plant);
        messages.shown.clear();
        SCELTA choice;
        choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda AAAAAAAAA"));
        choice.combo1Click();
        ASSERT_EQ(choice.Combo2->currentText(), data.year());
        choice.command1->click();
        // Unlike the older journal, this does not stop the year from opening.
        EXPECT_EQ(choice.result(), QDialog::Accepted);
        EXPECT_EQ(core::gCompanyCode, "AC");
        ASSERT_EQ(messages.shown.size(), c.told);
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.text, "L'archivio " + QFileInfo(archive).fileName() +
                                      " è stato modificato fuori dal programma, con " + c.named +
                                      " che il programma non crea: il programma non lo usa e non "
                                      "vi ha scritto nulla.\r\rPer rimetterlo come lo crea il "
                                      "programma, con tutti i suoi dati, eseguire \"Ricostruzione "
                                      "indici\" dal menu Varie, con l'azienda AC e l'anno " +
                                      data.year() + " in uso.");
        }
        for (const Archive open : session) core::store::CloseForSession(open, 0);
        // Both cases use the same year: a trigger left in "ia" would be reported again in the "ct"
        // case and upset its count of messages.
        run(c.undo);
    }
}

TEST_F(CompanyChoice, OkWithoutAYearDoesNothing) {
    SCELTA choice;
    // No company means an empty year list, and OK has nothing to open.
    choice.Combo1->setCurrentIndex(-1);
    choice.command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(core::gCompanyCode, "AB");
}

TEST_F(CompanyChoice, TheCloseBoxEndsTheProgram) {
    SCELTA choice;
    choice.show();
    choice.close();
    // Asked once, with code 0; the handler only records it, so the test goes on.
    EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(CompanyChoice, ACompanyWithAPasswordAsksItAfterTheCountersAreOpen) {
    core::CompanyRecord record;
    ASSERT_EQ(ReadById("AC", record), 0);
    // The record holds the hash, while the window is given the plain word.
    record.password = *core::HashCompanyPassword("segreta");
    ASSERT_EQ(core::store::Rewrite("AC", record), 0);

    struct Case {
        QStringList typed;
        bool confirmed;
    };
    // A wrong word followed by the right one confirms the choice; six wrong ones leave it
    // unconfirmed and end the program.
    for (const Case& c : {Case{{"sbagliata", "segreta"}, true},
                          Case{{"a", "b", "c", "d", "e", "f"}, false}}) {
        ended.clear();
        int tries = 0;
        QString companyAtPassword;
        messages.otherDialogs = [&](QDialog& dialog) {
            auto* pass = qobject_cast<core::PASS*>(&dialog);
            if (!pass) return;  // the information window
            // Noted while the password window is up: the chosen company is already the current one
            // before any word is accepted. It stays empty, and the check below fails, if the
            // window never comes.
            companyAtPassword = core::gCompanyCode;
            for (const QString& typed : c.typed) {
                ++tries;
                pass->text1->setText(typed);
                pass->command1Click();
                if (pass->result() == QDialog::Accepted) break;
            }
        };
        SCELTA choice;
        choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda AAAAAAAAA"));
        choice.combo1Click();
        choice.command1->click();
        EXPECT_EQ(companyAtPassword, "AC");
        // Equal counts show that no wrong word was accepted: had "sbagliata" passed, the loop
        // would have stopped at 1 and not 2.
        EXPECT_EQ(tries, c.typed.size());
        EXPECT_EQ(choice.result() == QDialog::Accepted, c.confirmed);
        // Exactly one of the two must happen: the choice is accepted or the program is asked to
        // end.
        EXPECT_EQ(ended.empty(), c.confirmed);
    }
}

TEST_F(CompanyChoice, NoPasswordWindowForACompanyWithoutOne) {
    QStringList shown;
    messages.otherDialogs = [&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className())
                     .section(QStringLiteral("::"), -1);
    };
    SCELTA choice;
    choice.Combo1->setCurrentIndex(choice.Combo1->findText("Azienda di prova"));
    choice.combo1Click();
    choice.command1->click();
    EXPECT_EQ(choice.result(), QDialog::Accepted);
    // The whole list is compared, so a password window would show up here as a second name.
    EXPECT_EQ(shown, QStringList{"INFO5"});
    // The choice also sets the start of the year to 1 January of the year chosen: 2023 would give
    // "01/01/2023".
    EXPECT_EQ(core::gYearStartDate, "01/01/" + core::gYear);
}

TEST_F(CompanyChoice, TheConfirmationStoresTheProgramVersionWholeOrNotAtAll) {
    const auto version = [] {
        core::CounterRecord record;
        record.counterText = "assente";
        ReadById("versione", record);
        return record.counterText;
    };
    SetCounter("versione", 0, "6.0");
    // After a failure at either write the old "6.0" must still be read; the check after this call
    // then finds "7.1", stored by the attempt that went through.
    FailEachWrite(
        2,  // the record and the commit
        [] { return StoreProgramVersion("7.1") == 0; }, [&] { EXPECT_EQ(version(), "6.0"); });
    EXPECT_EQ(version(), "7.1");
    EXPECT_TRUE(messages.shown.empty()) << "nothing reads it: a failure is not told";

    WriteFile(core::InformationSwitchPath(), "nn");
    Confirm("Azienda di prova");
    // `Confirm` closed the counters, which the version is read from, so they are opened again. The
    // value must now be the program's own version in place of "7.1", which shows that OK stores
    // it.
    ASSERT_EQ(core::store::OpenForSession(core::store::Archive::Counters, 0), 0);
    EXPECT_EQ(version(), QString::fromLatin1(core::kProgramVersion));
}

}  // namespace
}  // namespace companies
