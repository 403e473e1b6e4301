// The agenda: day numbers, the note stored as it is typed and deleted when emptied, the day
// navigation, the search, the print, and a note's images never loaded.
#include <sqlite3.h>

#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "accounts/windows/notes_box.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "core/windows/print_preview_window.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "organiser/windows/agenda_window.h"
#include "organiser_fixture.h"
#include "platform/print_control.h"
#include "platform/print_document.h"

namespace organiser::test {
namespace {

// One table checks both conversions, so each date must give its number and that number must give
// the date back. 31 December 1899 is day 1, which makes the day before it day 0.
TEST(DayNumbers, CountDaysFrom30December1899) {
    // The record id is built from this session name as well as the day, so it has to be set before
    // the last check.
    core::gUserName = QStringLiteral("amministratore");
    const struct {
        QDate date;
        int day;
    } cases[] = {{{1899, 12, 31}, 1}, {{1995, 1, 1}, 34700}, {{2024, 1, 1}, 45292},
                 {{2010, 3, 5}, 40242}, {{2050, 12, 31}, 55153}};
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumber(c.date), c.day) << c.date.toString().toStdString();
        EXPECT_EQ(DateOfDayNumber(c.day), c.date);
    }
    // The day is padded with zeros to eight digits and the user's name follows with no separator.
    // The padding gives ids of one user the same order as text and as days.
    EXPECT_EQ(AgendaRecordId(45292), "00045292amministratore");
}

class AgendaTest : public OrganiserTest {
protected:
    // The save failures told: the general message of each status check at the save.
    int SaveFailuresTold() const {
        int told = 0;
        // The match is on the position number inside the text, so other messages, such as the one
        // for an archive that does not open, are not counted.
        for (const auto& m : messages.shown) told += m.text.contains("Posizione:  1289") ? 1 : 0;
        return told;
    }
    // Characters go in one at a time because the window saves at each change of the text: "ab"
    // makes two saves, the first of "a" and the second of "ab".
    void Type(AGENDA& window, const QString& text) {
        window.RichTextBox1->setFocus();
        for (const QChar c : text) window.RichTextBox1->insertPlainText(QString(c));
    }
};

TEST_F(AgendaTest, TheNoteIsStoredAsTypedAndTheDaysMoveByCalendarAndScrollBar) {
    AGENDA window;
    EXPECT_EQ(window.currentDay(), 45292);
    // The scroll bar holds the day number itself, with no offset.
    EXPECT_EQ(window.HPScroll->value(), 45292);
    auto* month = window.CSCalendar1->findChild<QLabel*>("monthCaption");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "Gennaio 2024");
    EXPECT_EQ(window.CSCalendar1->firstDayOfWeek(), Qt::Sunday);
    // Qt numbers Sunday as day 7, so "D" (domenica) shows that the calendar speaks Italian.
    EXPECT_EQ(window.CSCalendar1->locale().dayName(7, QLocale::NarrowFormat), "D");

    Type(window, "Riunione Rossi");
    QString plain;
    // A note is stored twice in its record, as HTML and as plain text; the helper returns the
    // first and fills in the second.
    const QString rich = AgendaRecord("00045292amministratore", &plain);
    EXPECT_EQ(plain, "Riunione Rossi");
    EXPECT_TRUE(rich.contains("Riunione Rossi") && rich.contains("<html")) << rich.toStdString();

    // A single step is 30 days, not a calendar month: 45292 + 30 = 45322, which is 31 January. The
    // month caption therefore stays on January.
    window.HPScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window.currentDay(), 45322);
    EXPECT_EQ(window.CSCalendar1->selectedDate(), QDate(2024, 1, 31));
    EXPECT_TRUE(window.RichTextBox1->toPlainText().isEmpty());
    EXPECT_EQ(month->text(), "Gennaio 2024");

    window.CSCalendar1->setSelectedDate(QDate(2024, 3, 5));
    // 5 March is 64 days after 1 January in a leap year (31 + 29 + 4), and 45292 + 64 = 45356.
    EXPECT_EQ(window.currentDay(), 45356);
    EXPECT_EQ(window.HPScroll->value(), 45322) << "a date picked leaves the scroll bar";
    EXPECT_EQ(month->text(), "Marzo 2024");

    window.XPButton207Click();  // back to today, whose note comes back
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "Riunione Rossi");
    window.RichTextBox1->selectAll();
    // The cursor is a copy, but it edits the box's own document, so the removal counts as a change
    // of text and triggers the save that deletes the record.
    window.RichTextBox1->textCursor().removeSelectedText();
    EXPECT_EQ(AgendaRecord("00045292amministratore"), "<none>") << "an emptied note is deleted";
    window.close();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AgendaTest, ASaveThatFailsIsToldOnceUntilASaveSucceeds) {
    AGENDA window;
    {
        // The first write fails and later ones go through: "a" is refused, then "b" saves the
        // whole text "ab".
        isam::testing::WriteFault fault(1, isam::kDiskError);
        Type(window, "ab");
        EXPECT_TRUE(fault.hit());
    }
    ASSERT_EQ(SaveFailuresTold(), 1) << "the second keystroke stored the note";
    QString plain;
    AgendaRecord("00045292amministratore", &plain);
    EXPECT_EQ(plain, "ab");
    {
        // The save of "b" has ended the silence, so this new failure is told and the count goes
        // from 1 to 2.
        isam::testing::WriteFault fault(1, isam::kDiskError);
        Type(window, "c");
    }
    EXPECT_EQ(SaveFailuresTold(), 2) << "told again after a save succeeded";
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "abc") << "the box keeps its text";
}

TEST_F(AgendaTest, WithoutTheArchiveTheWindowOpensAndTypingTellsOnce) {
    // The archive is removed before the window is built, so that the open itself fails.
    ASSERT_EQ(core::store::KillByName(core::CommonArchiveName("gg")), 0);
    AGENDA window;
    EXPECT_FALSE(messages.shown.empty()) << "the open is told";
    Type(window, "Nota");
    // Four characters are typed and one message is counted: failures that follow each other with
    // no good save between them are told once.
    EXPECT_EQ(SaveFailuresTold(), 1);
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "Nota");
}

TEST_F(AgendaTest, SearchFindsTheUsersNotesBothWaysAndEnds) {
    // The three notes are a match, a match belonging to another user, and a note of this user
    // without the word. The search has to stop at the first and pass over the other two.
    PutAgendaNote("00045292amministratore", "Riunione Rossi");
    PutAgendaNote("00045300altro", "Rossi di un altro utente");
    PutAgendaNote("00045280amministratore", "nulla");
    AGENDA window;
    // Lower case against "Rossi" in the note: the search ignores case.
    window.text1->setText("rossi");

    const struct {
        QDate from;
        void (AGENDA::*search)();
    } cases[] = {{{2023, 12, 15}, &AGENDA::XPButton2012Click},
                 {{2024, 2, 15}, &AGENDA::XPButton2013Click}};
    // Forward from 15 December (45275) the search passes 45280 and stops at 45292. Backward from
    // 15 February (45337) it passes the other user's 45300 and stops at the same day.
    for (const auto& c : cases) {
        window.CSCalendar1->setSelectedDate(c.from);
        messages.shown.clear();
        (window.*c.search)();
        EXPECT_EQ(window.CSCalendar1->selectedDate(), QDate(2024, 1, 1));
        EXPECT_EQ(window.currentDay(), 45292);
        // A hit moves the scroll bar too, unlike a date picked in the calendar.
        EXPECT_EQ(window.HPScroll->value(), 45292);
        // "Riunione " takes positions 0 to 8, so the word found starts at 9.
        EXPECT_EQ(window.RichTextBox1->textCursor().selectionStart(), 9);
        EXPECT_EQ(window.RichTextBox1->textCursor().selectedText(), "Rossi");
        EXPECT_TRUE(messages.shown.empty());
        (window.*c.search)();
        // The second search goes on from the hit, finds no further match in that direction, says
        // so and leaves the day where it is.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Fine ricerca");
        EXPECT_EQ(messages.shown[0].style, 64);
        EXPECT_EQ(messages.shown[0].title, "Agenda");
        EXPECT_EQ(window.CSCalendar1->selectedDate(), QDate(2024, 1, 1));
    }
}

TEST_F(AgendaTest, AReadThatFailsEndsTheSearchAndIsTold) {
    PutAgendaNote("00045292amministratore", "Riunione Rossi");
    AGENDA window;
    // The day is chosen while the archive is still whole, so that the read it causes succeeds and
    // the failure falls in the search.
    window.CSCalendar1->setSelectedDate(QDate(2023, 12, 15));
    sqlite3* db = nullptr;
    const QByteArray file = (core::CommonArchiveName("gg") + ".ISD").toUtf8();
    ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET f1 = 'x', f2 = NULL", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // With the column gone, a read that asks for it fails with an error instead of finding no
    // record.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE records DROP COLUMN f2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    window.text1->setText("rossi");
    messages.shown.clear();
    window.XPButton2012Click();
    ASSERT_FALSE(messages.shown.empty());
    // A failed read must not pass for the normal end of the search, which would tell the user that
    // there is no such note.
    EXPECT_EQ(messages.shown.back().text.contains("Fine ricerca"), false);
    EXPECT_EQ(window.CSCalendar1->selectedDate(), QDate(2023, 12, 15));
}

TEST_F(AgendaTest, ThePrintHasTheDateHeadingThenTheNote) {
    AGENDA window;
    window.CSCalendar1->setSelectedDate(QDate(2010, 3, 5));
    window.RichTextBox1->setHtml("<p>Pagare <b>fattura</b></p>");
    window.XPButton206Click();
    const platform::PrintControl& control = *core::Antep().VSPrinter;
    ASSERT_EQ(control.Document().PageCount(), 1);
    const platform::PrintPage& page = control.Document().pages[0];
    // The heading stands between two empty lines. The note is not among these texts, because it is
    // kept apart as rich text with its formatting.
    EXPECT_EQ(page.Texts(), QStringList({"", "Data: 05/03/2010", ""}));
    for (const auto& line : page.lines) EXPECT_TRUE(line.font.bold);
    ASSERT_EQ(page.richTexts.size(), 1u);
    EXPECT_TRUE(page.richTexts[0].text.contains("fattura"));
    EXPECT_FALSE(control.PrintedFile().isEmpty()) << "without printers it went to a PDF";
    // The control checked above belongs to this preview window, so the unload comes after the last
    // use of it.
    core::UnloadAntep();
}

TEST_F(AgendaTest, ANoteShowsAndPrintsNoImageItNames) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("foto.png");
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // The same picture is named as a file URL and as a bare path, and a third source is a web
    // address.
    for (const QString& source : {QUrl::fromLocalFile(picture).toString(), picture,
                                  QStringLiteral("http://example.invalid/foto.png")}) {
        const QString html = "<p>Nota<img src=\"" + source + "\"></p>";
        accounts::NotesBox box;
        box.resize(400, 400);
        box.setNotes(html);
        // The picture is 300 pixels high, so a height under 100 shows that it was not laid out.
        EXPECT_LT(box.document()->size().height(), 100) << source.toStdString();
        const auto laidOut = platform::LayoutRichText(html, platform::TextFont{}, 400);
        // The print layout measures in its own units, so the limit of 50 points is converted
        // before the comparison.
        EXPECT_LT(laidOut->size().height(), 50 * platform::LayoutUnitsPerPoint())
            << source.toStdString();
    }
}

}  // namespace
}  // namespace organiser::test
