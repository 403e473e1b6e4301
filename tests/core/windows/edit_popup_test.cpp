// Mouse clicks go through the window system, as a user's do, so that the toolkit also
// produces the fields' own context menu events.
#define QTEST_QPA_MOUSE_HANDLING
#include "core/windows/edit_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "core/company_password.h"
#include "core/records/company_record.h"
#include "core/windows/main_frame.h"
#include "core/windows/password_windows.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/session_records.h"

namespace {

// Any menu other than the main window's pop-ups that shows (a field's own context menu)
// is recorded and closed at once, so that a failure cannot block the test.
class ForeignMenuWatch : public QObject {
public:
    // Installed on the application, so it sees the events of all the widgets in the tests. It
    // returns false in every case: menus are counted and closed, but no event is held back.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(object);
                menu && !menu->objectName().startsWith("PopMenu")) {
                ++shown;
                // The queued close is a second attempt that runs when events are next processed,
                // after the show now in progress has ended. Qt drops it if the menu is destroyed
                // first.
                QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
                menu->close();
            }
        }
        return false;
    }
    int shown = 0;
};

class EditPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A bare main window with just the status label and two pop-up menus that the tests look
        // at. The object names tell them apart, and the PopMenu prefix also exempts both menus
        // from ForeignMenuWatch.
        main = std::make_unique<QMainWindow>();
        label1 = new QLabel("vecchio", main.get());
        label1->setObjectName("Label1");
        popMenu1 = new QMenu(main.get());
        popMenu1->setObjectName("PopMenu1");
        popMenu1->addAction("Taglia");
        popMenu7 = new QMenu(main.get());
        popMenu7->setObjectName("PopMenu7");
        popMenu7->addAction("Grassetto");
        core::mainframe::Set(main.get());

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        text1 = new QLineEdit(window.get());
        text1->setObjectName("text1");
        text2 = new QLineEdit(window.get());
        notes = new QTextEdit(window.get());
        spin = new QSpinBox(window.get());
        layout->addWidget(text1);
        layout->addWidget(text2);
        layout->addWidget(notes);
        layout->addWidget(spin);
        window->show();
        window->activateWindow();
        qApp->installEventFilter(&watch);
    }
    // The filter goes first, so closing the menus is no longer watched. The global main window
    // pointer is cleared before the members are destroyed, so it does not outlive the window.
    void TearDown() override {
        qApp->removeEventFilter(&watch);
        popMenu1->close();
        popMenu7->close();
        core::mainframe::Set(nullptr);
    }

    // Puts the real cursor on the very point that the click carries, so the menu's expected place
    // is the same whichever of the two it is taken from.
    void RightClick(QWidget* widget) {
        const QPoint local(5, 5);
        QCursor::setPos(widget->mapToGlobal(local));
        QTest::mouseClick(widget, Qt::RightButton, {}, local);
    }

    // The two unique pointers own everything: the label and menus are children of main, the fields
    // children of window, so the raw pointers below are never deleted on their own.
    std::unique_ptr<QMainWindow> main;
    QLabel* label1;
    QMenu* popMenu1;
    QMenu* popMenu7;
    std::unique_ptr<QWidget> window;
    QLineEdit* text1;
    QLineEdit* text2;
    QTextEdit* notes;
    QSpinBox* spin;
    ForeignMenuWatch watch;
};

TEST_F(EditPopupTest, HintsSetAndClearTheStatusLine) {
    core::ShowSearchHint();
    EXPECT_EQ(label1->text(), "F5 ricerca facilitata");
    core::ClearStatusHint();
    EXPECT_EQ(label1->text(), "");
}

TEST_F(EditPopupTest, RightClickShowsTheEditMenuAtTheMouseAndTheFieldKeepsTheFocus) {
    core::InstallEditPopups(window.get());
    // Focus starts in the other field, so finding it in text2 later proves that the right click
    // moved it.
    text1->setFocus();
    RightClick(text2);
    EXPECT_TRUE(popMenu1->isVisible());
    EXPECT_EQ(popMenu1->pos(), text2->mapToGlobal(QPoint(5, 5)));
    // Asks the window for its own focus field, which remains known while an open menu takes the
    // keyboard.
    EXPECT_EQ(window->focusWidget(), text2);
    EXPECT_EQ(watch.shown, 0);
    // A menu left open would make the next visibility check pass without a new click having any
    // effect.
    popMenu1->close();

    for (QWidget* field : {static_cast<QWidget*>(notes), static_cast<QWidget*>(spin)}) {
        // The text area of a QTextEdit is its viewport, which receives the mouse events. For the
        // spin box the click is delivered by position, so it reaches the inner edit field lying
        // there.
        QWidget* target = field == notes ? notes->viewport() : field;
        RightClick(target);
        EXPECT_TRUE(popMenu1->isVisible());
        EXPECT_EQ(watch.shown, 0);
        popMenu1->close();
    }
}

TEST_F(EditPopupTest, NotesPagesShowTheNotesMenu) {
    // Only the notes rule is installed here, so PopMenu7 has to come from it, and PopMenu1 has to
    // stay hidden.
    core::InstallNotesEditPopup(notes);
    RightClick(notes->viewport());
    EXPECT_TRUE(popMenu7->isVisible());
    EXPECT_FALSE(popMenu1->isVisible());
    EXPECT_EQ(watch.shown, 0);
}

// The password fields carry the edit menu, and opening it is not leaving the field: a
// current password being typed in PASSW is neither checked nor emptied by a right click.
TEST_F(EditPopupTest, APasswordFieldKeepsItsTextWhileTheMenuIsOpen) {
    int beeps = 0;
    core::runtime::SetBeepHandler([&] { ++beeps; });
    core::store::KeepCompanyInUse({});
    // Stores the hash, not the text, as the company's password, so that "sbagl" typed below is a
    // wrong one that a check would answer with a beep and an emptied field.
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.password = core::HashCompanyPassword("giusta").value(); });
    // The test installs no edit menu on this window: PASSW has to bring its own.
    core::PASSW passw;
    passw.show();
    passw.activateWindow();
    // Lets the activation take effect before the focus is set.
    QApplication::processEvents();
    passw.text1->setFocus();
    passw.text1->setText("sbagl");

    RightClick(passw.text1);
    EXPECT_TRUE(popMenu1->isVisible());
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(passw.text1->text(), "sbagl");
    EXPECT_EQ(beeps, 0);
    popMenu1->close();
    // Gives the focus change that follows the menu's closing time to run, so a late check of the
    // password would show up here.
    QApplication::processEvents();
    EXPECT_EQ(passw.focusWidget(), passw.text1);

    // Leaving the field for good still checks it.
    QTest::keyClick(passw.text1, Qt::Key_Tab);
    // Exactly one beep in all: none came from opening or closing the menu, one from the Tab.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(passw.text1->text(), "");
    EXPECT_FALSE(passw.text2->isEnabled());
    // The handler refers to the local counter, so it must be gone before the test returns. The
    // checks above are EXPECTs, which go on after a failure and so still reach this line.
    core::runtime::SetBeepHandler({});
    core::store::KeepCompanyInUse({});
}

TEST_F(EditPopupTest, WithoutAMainWindowNothingHappens) {
    core::mainframe::Set(nullptr);
    core::InstallEditPopups(window.get());
    RightClick(text1);
    core::ShowSearchHint();
    EXPECT_FALSE(popMenu1->isVisible());
    EXPECT_EQ(label1->text(), "vecchio");
    // Even without an edit menu to show, the field's own context menu must not appear in its
    // place.
    EXPECT_EQ(watch.shown, 0);
}

}  // namespace
