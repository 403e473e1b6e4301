// The agenda's day and a notecard while another workstation stands stopped inside a save over
// "gg" or "nn": each is told in use, naming the archive, and shown as nothing in an editor that
// takes nothing - never an empty note that what is typed then replaces; once the other
// workstation goes on, each shows what is stored.
#include <QTest>
#include <chrono>

#include "accounts/windows/notes_box.h"
#include "core/session.h"
#include "organiser/windows/agenda_window.h"
#include "organiser/windows/notecards_window.h"
#include "organiser_fixture.h"
#include "support/held_read.h"

namespace organiser::test {
namespace {

class OrganiserHeldArchives : public OrganiserTest {
protected:
    ~OrganiserHeldArchives() override { gLastNotecard = 0; }

    const HeldReadBound bound_;
};

// Whether the box shows `text` and takes what is typed.
bool ShowsAndTakes(const accounts::NotesBox* box, const QString& text) {
    return box->toPlainText() == text && !box->isReadOnly();
}

TEST_F(OrganiserHeldArchives, TheDayAndTheCardAreToldInUseNamingTheArchive) {
    PutAgendaNote("00045292amministratore", "Riunione Rossi");
    PutNotePage("2300", "quarta scheda");
    using core::store::Archive;
    const HeldRead cases[] = {
        Held("the agenda's day", Archive::Agenda,
             [] {
                 AGENDA window;  // today, 01/01/2024
                 return ShowsAndTakes(window.RichTextBox1, "Riunione Rossi");
             }),
        Held("a notecard", Archive::NotePages,
             [] {
                 gLastNotecard = 3;
                 NOTES2 window;
                 const bool shown = ShowsAndTakes(window.RichTextBox1, "quarta scheda");
                 window.close();
                 return shown;
             }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, messages);
}

// The day shown while another workstation held "gg" takes nothing typed once it has gone on:
// the note that could not be read is not replaced. Shown again, the day is read and typed into.
TEST_F(OrganiserHeldArchives, ADayThatCouldNotBeReadTakesNothingTyped) {
    PutAgendaNote("00045292amministratore", "Riunione Rossi");
    const core::store::OpenArchives open({core::store::Archive::Agenda});
    AGENDA window;
    {
        isam::test::HeldBatch held({core::CommonArchiveName("gg").toStdString()});
        ASSERT_TRUE(held.holding());
        window.XPButton207Click();  // today again
        EXPECT_EQ(messages.texts(), std::vector<QString>{core::ArchiveInUseText("gg")});
        EXPECT_TRUE(held.Release());
    }
    QTest::keyClicks(window.RichTextBox1, QStringLiteral("scritto"));
    window.close();
    QString plain;
    AgendaRecord("00045292amministratore", &plain);
    EXPECT_EQ(plain, "Riunione Rossi");
    messages.shown.clear();
    AGENDA again;
    again.RichTextBox1->moveCursor(QTextCursor::End);
    QTest::keyClicks(again.RichTextBox1, QStringLiteral(" ore 10"));
    AgendaRecord("00045292amministratore", &plain);
    EXPECT_EQ(plain, "Riunione Rossi ore 10");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace organiser::test
