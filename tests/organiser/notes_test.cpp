// The notebook and the notecards: the pages each spread shows and stores, the drag that moves
// the windows, the card in front kept between openings, the parameters windows and their
// save, and the windows the menu keys, the toolbar and the pop-up menu open.
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "accounts/windows/notes_box.h"
#include "core/records/organiser_records.h"
#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "isam/isam.h"
#include "main_window/command_dispatch.h"
#include "main_window/popup_menus.h"
#include "main_window/toolbar.h"
#include "main_window/window_registry.h"
#include "organiser/notebook_spread.h"
#include "organiser/notes_pages.h"
#include "organiser/windows/notebook_window.h"
#include "organiser/windows/notecards_window.h"
#include "organiser/windows/notes_parameters_window.h"
#include "organiser/windows/tab_book.h"
#include "organiser_fixture.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/session_records.h"
#include "support/fixtures/write_faults.h"

namespace organiser::test {
namespace {

TEST(NotebookSpread, PagesShownStoredAndTheirOrder) {
    using B = NotebookBox;
    // An id is "1", the tab and two digits of the page. Even pages lie on the left and odd ones on
    // the right, so tab 2 at page 7 shows 1206 and 1207. Page 0 shows the last page of the tab
    // before, as 1110 for tab 2, without storing it. The box of the chosen page comes first in the
    // order: right for page 7, left for page 2.
    const struct {
        int tab, page;
        const char* left;
        bool leftStored;
        const char* right;
        bool rightStored;
        std::vector<B> order;
    } cases[] = {
        {0, 0, "", false, "", false, {}},
        {2, 0, "1110", false, "", false, {B::Left}},
        {3, 0, "1210", false, "", false, {B::Left}},
        {1, 1, "", false, "1101", true, {B::Right}},
        {2, 2, "1202", true, "1203", true, {B::Left, B::Right}},
        {2, 7, "1206", true, "1207", true, {B::Right, B::Left}},
        {4, 10, "1410", true, "", false, {B::Left}},
    };
    for (const auto& c : cases) {
        const BoxPage left = PageOfBox(B::Left, c.tab, c.page);
        const BoxPage right = PageOfBox(B::Right, c.tab, c.page);
        EXPECT_EQ(left.id, c.left) << c.tab << "/" << c.page;
        EXPECT_EQ(left.stored, c.leftStored) << c.tab << "/" << c.page;
        EXPECT_EQ(right.id, c.right) << c.tab << "/" << c.page;
        EXPECT_EQ(right.stored, c.rightStored) << c.tab << "/" << c.page;
        EXPECT_EQ(FillOrder(c.tab, c.page), c.order) << c.tab << "/" << c.page;
    }
    // Cards count from 0, so the sixth has index 5, placed between "2" and "00".
    EXPECT_EQ(NotecardId(5), "2500");
}

class NotesTest : public OrganiserTest {
protected:
    // Writes a parameters record with values everywhere, entries 0 and 6 to 10 included.
    void SeedParameters() {
        OwnHandle handle(core::CommonArchiveName("parnot"));
        ASSERT_EQ(handle.status(), 0);
        core::NotesParametersRecord record;
        // Each value carries its index, such as 1003 and "Libro 3", so an entry stored in the
        // wrong place is noticed. The label colour is 2 for black and 1 for white.
        for (std::size_t i = 0; i < 11; ++i) {
            record.notebookTabColour[i] = 1000 + int(i);
            record.notebookTabLabel[i] = QStringLiteral("Libro %1").arg(i);
            record.notebookLabelColour[i] = 2;
            record.notecardTabColour[i] = 2000 + int(i);
            record.notecardTabLabel[i] = QStringLiteral("Scheda %1").arg(i);
            record.notecardLabelColour[i] = 1;
        }
        record.notebookCoverColour = 4242;
        ASSERT_EQ(core::store::Store("1", record, handle), 0);
        handle.Close(0);
    }
    // Reads the archive through a handle of its own, so the result is what was stored and not what
    // a window holds. A failed read is reported as a test failure, and the record is still
    // returned.
    core::NotesParametersRecord StoredParameters() {
        const OwnHandle handle(core::CommonArchiveName("parnot"));
        core::NotesParametersRecord record;
        EXPECT_EQ(ReadById("1", record, handle), 0);
        return record;
    }
};

TEST_F(NotesTest, EachSpreadShowsItsPagesAndStoresOnlyItsOwn) {
    PutNotePage("1206", "pagina sei");
    PutNotePage("1207", "pagina sette");
    PutNotePage("1210", "pagina dieci");
    PutNotePage("1410", "ultima");
    NOTES window;
    EXPECT_TRUE(window.vaTabPro1->onCover());
    EXPECT_FALSE(window.RichTextBox1->isVisible());

    window.vaTabPro1->setPosition(2, 7);
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "pagina sei");
    EXPECT_EQ(window.RichTextBox2->toPlainText(), "pagina sette");
    // The cursor is moved first because text is inserted where it stands, and the addition has to
    // follow the words already there.
    window.RichTextBox1->moveCursor(QTextCursor::End);
    window.RichTextBox1->insertPlainText(" e mezzo");
    // The spread is still open and no page was turned, so the edit itself must have stored the
    // text. The page beside it keeps its own.
    EXPECT_TRUE(NotePage("1206").contains("pagina sei e mezzo"));
    EXPECT_TRUE(NotePage("1207").contains("pagina sette"));

    // Page 0 of tab 3 shows 1210, which belongs to tab 2. Both boxes are read-only here, so typing
    // cannot store that page from the wrong spread.
    window.vaTabPro1->setPosition(3, 0);
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "pagina dieci");
    EXPECT_TRUE(window.RichTextBox1->isReadOnly());
    EXPECT_TRUE(window.RichTextBox2->isReadOnly());
    EXPECT_TRUE(window.RichTextBox2->toPlainText().isEmpty());

    // The last page of the last tab has no page to its right, so that box alone is locked.
    window.vaTabPro1->setPosition(4, 10);
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "ultima");
    EXPECT_FALSE(window.RichTextBox1->isReadOnly());
    EXPECT_TRUE(window.RichTextBox2->isReadOnly());

    window.vaTabPro1->setPosition(4, 9);  // a page with no record: stored empty
    EXPECT_EQ(NotePage("1409"), "");
    EXPECT_EQ(NotePage("1408"), "");

    window.vaTabPro1->setPosition(0, 0);  // the cover reads and stores nothing
    EXPECT_TRUE(window.RichTextBox1->toPlainText().isEmpty());
    EXPECT_EQ(NotePage("1000"), "<none>");
    EXPECT_EQ(NotePage("1001"), "<none>");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NotesTest, ChoosingATabOpensItsFirstPageForTyping) {
    NOTES window;
    window.show();
    // Qt reports a focus widget just for the active window, so the check of the focus below
    // depends on this call.
    QApplication::setActiveWindow(&window);
    for (const int tab : {2, 0}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(window.vaTabPro1, Qt::LeftButton, {},
                          window.vaTabPro1->tabArea(tab).center());
        EXPECT_EQ(window.vaTabPro1->activeTab(), tab);
        EXPECT_EQ(window.vaTabPro1->currentPage(), 1);
        // Page 1 is odd and so lies in the right box, which must have the focus for the user to
        // type at once.
        ASSERT_EQ(QApplication::focusWidget(), window.RichTextBox2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("scritto"));
        // The tab's index goes into the id as it stands: tab 2 stores under 1201 and tab 0 under
        // 1001.
        EXPECT_TRUE(NotePage(QStringLiteral("1%1").arg(tab) + "01").contains("scritto"));
    }
}

TEST_F(NotesTest, ADragOnTheTabControlMovesTheWindowNotPastTheEdge) {
    for (const bool cards : {false, true}) {
        // The smart pointer owns the window; the tab control belongs to that window, so the plain
        // pointer is good just for this pass.
        std::unique_ptr<QWidget> window;
        TabBook* tabs = nullptr;
        if (cards) {
            auto* notes = new NOTES2;
            tabs = notes->vaTabPro1;
            window.reset(notes);
        } else {
            auto* notes = new NOTES;
            tabs = notes->vaTabPro1;
            window.reset(notes);
        }
        window->show();
        window->move(50, 60);
        const QPoint before = window->pos();
        // The move is the release point less the press point: (400, 250) less (100, 50) takes the
        // window from (50, 60) to (350, 260). The right button's release in between neither moves
        // the window nor ends the drag.
        QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseRelease(tabs, Qt::RightButton, {}, QPoint(300, 300));
        EXPECT_EQ(window->pos(), before) << "another button leaves the move pending";
        QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(400, 250));
        EXPECT_EQ(window->pos(), before + QPoint(300, 200));
        // This drag is (-390, -290), which from (350, 260) would lead to (-40, -30). Both
        // coordinates are held at 0.
        QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(400, 300));
        QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(window->pos(), QPoint(0, 0));
        window->close();
    }
}

TEST_F(NotesTest, TheCardInFrontIsKeptAndEachCardStoresUnderItsId) {
    PutNotePage("2300", "quarta scheda");
    // The card in front is kept in a global that outlives the windows, so the test sets it at the
    // start and resets it at the end.
    gLastNotecard = 0;
    ChangeSessionParameters([&](core::ParametersRecord& p) {
        p.showBackgroundPicture = 0;
        // The lowest byte of the value is red, so 0x0000FF is pure red and not blue. The window's
        // background takes it with the picture switched off.
        p.backColor = 0x0000FF;  // red
    });
    {
        NOTES2 window;
        EXPECT_EQ(window.vaTabPro1->activeTab(), 0);
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 0, 0));
        window.vaTabPro1->setPosition(3, 0);
        EXPECT_EQ(window.RichTextBox1->toPlainText(), "quarta scheda");
        window.close();
    }
    // The closed window has left its card, index 3, for the next one, which opens on it and reads
    // its page straight away.
    EXPECT_EQ(gLastNotecard, 3);
    NOTES2 window;
    EXPECT_EQ(window.vaTabPro1->activeTab(), 3);
    EXPECT_EQ(window.RichTextBox1->toPlainText(), "quarta scheda");
    window.vaTabPro1->setPosition(5, 0);
    window.RichTextBox1->insertPlainText("sesta");
    EXPECT_TRUE(NotePage("2500").contains("sesta"));
    window.close();
    gLastNotecard = 0;
}

TEST_F(NotesTest, NotebookParametersStoreTheirOwnEntriesAndRestyleTheOpenNotebook) {
    // The record must be stored before the notebook opens, since the captions checked next come
    // from it.
    SeedParameters();
    auto* notebook = qobject_cast<NOTES*>(main_window::ShowModeless("NOTES"));
    ASSERT_NE(notebook, nullptr);
    // Tabs count from 0 but entries from 1, so tab 0 carries the label of entry 1. The rows of the
    // parameters window are shifted in the same way.
    EXPECT_EQ(notebook->vaTabPro1->tabCaption(0), "Libro 1");

    PARNOTE1 window;
    ASSERT_EQ(window.rows.size(), 5u);
    EXPECT_EQ(window.rows[0].text->objectName(), "text1_1");
    EXPECT_TRUE(window.rows[0].black->isChecked());
    window.rows[0].text->setText("Clienti");
    NotesParametersWindow::SetSwatchColour(window.rows[0].colour, QColor(255, 0, 0));
    window.rows[0].white->setChecked(true);
    // An emptied label is a value to store: entry 2 ends with no text but keeps its colour, 1002.
    window.rows[1].text->clear();
    // The chooser is given green and then cancelled, so the cover's swatch must keep 4242 and not
    // take the colour last pointed at.
    messages.otherDialogs = [](QDialog& dialog) {
        auto& chooser = dynamic_cast<QColorDialog&>(dialog);
        chooser.setCurrentColor(Qt::green);
        dialog.reject();
    };
    window.ChooseSwatchColour(window.Label22);
    EXPECT_EQ(NotesParametersWindow::SwatchColour(window.Label22), ColourOfValue(4242));
    window.SaveNotesParameters();

    const core::NotesParametersRecord stored = StoredParameters();
    EXPECT_EQ(stored.notebookTabLabel[1], "Clienti");
    // Red is stored as 255, as it fills the lowest byte.
    EXPECT_EQ(stored.notebookTabColour[1], 255);
    EXPECT_EQ(stored.notebookLabelColour[1], 1);
    EXPECT_EQ(stored.notebookTabLabel[2], "");
    EXPECT_EQ(stored.notebookTabColour[2], 1002);
    EXPECT_EQ(stored.notebookCoverColour, 4242);
    // The notebook uses entries 1 to 5. The save blanks the rest, which the seeded record had
    // filled.
    for (std::size_t i : {0u, 6u, 7u, 8u, 9u, 10u}) {
        EXPECT_EQ(stored.notebookTabColour[i], 0) << i;
        EXPECT_EQ(stored.notebookTabLabel[i], "") << i;
        EXPECT_EQ(stored.notebookLabelColour[i], 0) << i;
    }
    // The record is shared with the notecards, so saving the notebook's side must carry over their
    // entries 1 to 8. Those outside that range are blanked as well.
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(stored.notecardTabLabel[i], QStringLiteral("Scheda %1").arg(i));
        EXPECT_EQ(stored.notecardTabColour[i], 2000 + int(i));
        EXPECT_EQ(stored.notecardLabelColour[i], 1);
    }
    EXPECT_EQ(stored.notecardTabLabel[0], "");
    EXPECT_EQ(stored.notecardTabColour[9], 0);
    // The notebook was open during the save and shows the new label and colours without being
    // opened again.
    EXPECT_EQ(notebook->vaTabPro1->tabCaption(0), "Clienti");
    EXPECT_EQ(notebook->vaTabPro1->tabCaptionColour(0), QColor(255, 255, 255));
    EXPECT_EQ(notebook->vaTabPro1->tabColour(0), QColor(255, 0, 0));
    notebook->close();
}

TEST_F(NotesTest, NotecardParametersLeaveTheNotebookAndLoadNoWindow) {
    SeedParameters();
    const core::NotesParametersRecord before = StoredParameters();
    PARNOTE2 window;
    ASSERT_EQ(window.rows.size(), 8u);
    // The cover colour belongs to the notebook, so this window has no swatch for it and the
    // pointer is null. The stored 4242 must still survive the save.
    EXPECT_EQ(window.Label22, nullptr);
    // Row 7 edits entry 8, hence the 8 in the object name.
    EXPECT_EQ(window.rows[7].white->objectName(), "Option10_8");
    EXPECT_TRUE(window.rows[7].white->isChecked());
    window.rows[7].text->setText("Fornitori");
    window.rows[7].black->setChecked(true);
    window.SaveNotesParameters();
    // A save restyles the notecards if they are open; here they are not, and it must not load them
    // for that purpose.
    EXPECT_EQ(main_window::OpenWindow("NOTES2"), nullptr);
    const core::NotesParametersRecord stored = StoredParameters();
    EXPECT_EQ(stored.notecardTabLabel[8], "Fornitori");
    EXPECT_EQ(stored.notecardLabelColour[8], 2);
    for (std::size_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(stored.notebookTabLabel[i], before.notebookTabLabel[i]);
        EXPECT_EQ(stored.notebookTabColour[i], before.notebookTabColour[i]);
        EXPECT_EQ(stored.notebookLabelColour[i], before.notebookLabelColour[i]);
    }
    EXPECT_EQ(stored.notebookCoverColour, 4242);
}

TEST_F(NotesTest, AFailedWriteOfTheParametersIsToldAndChangesNothing) {
    SeedParameters();
    const core::NotesParametersRecord before = StoredParameters();
    PARNOTE1 window;
    window.rows[0].text->setText("Clienti");
    // The messages are emptied so that the check after each failure counts those of that failure
    // alone.
    messages.shown.clear();
    FailEachWrite(
        2,  // the record and the commit
        [&] {
            window.setResult(QDialog::Rejected);  // each run answers for itself
            window.SaveNotesParameters();
            // The dialog's result tells whether the save went through: it stays Rejected when a
            // write fails.
            return window.result() == QDialog::Accepted;
        },
        [&] {
            EXPECT_FALSE(messages.shown.empty());
            const core::NotesParametersRecord stored = StoredParameters();
            EXPECT_EQ(stored.notebookTabLabel[1], before.notebookTabLabel[1]);
            // A save that goes through blanks entry 6, so finding "Libro 6" there still shows that
            // nothing of the failed save was kept, not even in an entry the window does not show.
            EXPECT_EQ(stored.notebookTabLabel[6], before.notebookTabLabel[6]);
            // The window stays with what was typed, for another try.
            EXPECT_EQ(window.rows[0].text->text(), "Clienti");
            messages.shown.clear();
        },
        isam::kDiskError);
    // The same window stores the label in the end, with nothing typed again after the failures.
    EXPECT_EQ(StoredParameters().notebookTabLabel[1], "Clienti");
}

TEST_F(NotesTest, MenuKeysToolbarAndThePopupOpenTheWindows) {
    QStringList modal;
    // Modal dialogs are noted by name and cancelled at once; otherwise the call that opens them
    // would wait for an answer.
    messages.otherDialogs = [&](QDialog& dialog) {
        modal << dialog.objectName();
        dialog.reject();
    };
    const auto open = [](const char* name) { return main_window::OpenWindow(name) != nullptr; };
    main_window::RunMenuKey("v1");
    EXPECT_TRUE(open("AGENDA"));
    // The window is closed between the two ways of opening it, so the toolbar cannot pass the
    // check with the one the menu key left open.
    main_window::OpenWindow("AGENDA")->close();
    main_window::ToolbarClick(5);
    EXPECT_TRUE(open("AGENDA"));
    main_window::OpenWindow("AGENDA")->close();
    for (const char* mode : {"1", "2", "0"}) {
        ChangeSessionParameters(
            [&](core::ParametersRecord& p) { p.notesMode = QString::fromLatin1(mode); });
        // The mode "2" opens the notecards, while "1" and "0" open the notebook. QByteArray
        // compares the text; two plain char pointers would be compared by address.
        const char* window = QByteArray(mode) == "2" ? "NOTES2" : "NOTES";
        main_window::RunMenuKey("v6");
        EXPECT_TRUE(open(window)) << mode;
        main_window::OpenWindow(window)->close();
        main_window::ToolbarClick(6);
        EXPECT_TRUE(open(window)) << mode;
        main_window::OpenWindow(window)->close();
    }
    for (const char* mode : {"", "2"}) {
        ChangeSessionParameters(
            [&](core::ParametersRecord& p) { p.notesMode = QString::fromLatin1(mode); });
        main_window::PopupItemChosen("pop7g");
    }
    // The pop-up item follows the mode too: an empty mode leads to the notebook's parameters and
    // "2" to those of the notecards, in the order of the loop.
    EXPECT_EQ(modal, QStringList({"PARNOTE1", "PARNOTE2"}));
}

TEST_F(NotesTest, EscInAPageOrACardClosesTheWindow) {
    NOTES book;
    NOTES2 cards;
    for (QWidget* window : std::initializer_list<QWidget*>{&book, &cards}) {
        window->show();
        QWidget* box = window->findChild<QWidget*>(QStringLiteral("RichTextBox1"));
        ASSERT_NE(box, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes straight to the text box, where the user would be typing, and needs no
        // focus or active window. The box must let Esc through to its window, which is closed by
        // the time the call returns.
        QApplication::sendEvent(box, &escape);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

}  // namespace
}  // namespace organiser::test
