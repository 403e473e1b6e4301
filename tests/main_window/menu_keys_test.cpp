// The menu bar from the keyboard: F10 and a lone Alt open the first menu, in the main window
// and in a function window it holds; the arrows move, Esc leaves; Alt with another key, or
// typed in a modal window, opens nothing.
#include "main_window/command_dispatch.h"
#include "main_window/menu_keys.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace main_window {
namespace {

using MenuKeys = MainWindowFixture;

QString OpenMenu() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->objectName() : QString();
}

void PressAltAlone(QWidget* target) {
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt);
}

// Leaves the menus the way a user does: Esc closes the menu, a second Esc leaves the bar.
void Leave() {
    for (int i = 0; i < 2; ++i)
        if (QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                  : QApplication::focusWidget())
            QTest::keyClick(target, Qt::Key_Escape);
}

TEST_F(MenuKeys, F10AndALoneAltOpenTheFirstMenuAndTheArrowsMoveAndEscLeaves) {
    RegisterFakes({"MCFA"});
    QApplication::setActiveWindow(window.get());
    RunMenuKey("b3");
    QWidget* child = OpenWindow("MCFA");
    auto* field = new QLineEdit(child);
    field->setObjectName("field");
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    for (const bool f10 : {true, false}) {
        SCOPED_TRACE(f10 ? "F10" : "Alt");
        if (f10)
            QTest::keyClick(field, Qt::Key_F10);
        else
            PressAltAlone(field);
        ASSERT_EQ(OpenMenu(), "ma");
        auto* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu->activeAction()->text(), "&Scelta azienda");
        QTest::keyClick(menu, Qt::Key_Down);  // over the separator
        EXPECT_EQ(menu->activeAction()->text(), "&Nuova azienda");
        QTest::keyClick(menu, Qt::Key_Right);
        EXPECT_EQ(OpenMenu(), "mb");
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
        EXPECT_EQ(OpenMenu(), "mz");
        Leave();
        EXPECT_EQ(OpenMenu(), "");
        EXPECT_TRUE(field->hasFocus()) << "the field typed in has the keyboard again";
    }
    // Typing goes on in the field: nothing was chosen.
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(modalShown.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuKeys, AltWithAnotherKeyOrInAModalWindowOpensNothing) {
    QApplication::setActiveWindow(window.get());
    QWidget* target = window->MDIClient;
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(target, Qt::Key_R, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt);
    EXPECT_EQ(OpenMenu(), "");
    QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(OpenMenu(), "");

    QDialog dialog(window.get());
    auto* field = new QLineEdit(&dialog);
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F10);
    PressAltAlone(field);
    EXPECT_EQ(OpenMenu(), "");
    dialog.reject();

    // The main window itself, with the focus nowhere in a function window.
    QApplication::setActiveWindow(window.get());
    PressAltAlone(window.get());
    EXPECT_EQ(OpenMenu(), "ma");
    Leave();
    EXPECT_EQ(OpenMenu(), "");
}

}  // namespace
}  // namespace main_window
