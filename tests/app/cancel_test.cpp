// Cancelling a window, by its "&Annulla" or its title bar, never runs the leave check of the
// field being typed in; leaving the field for another control still does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/registered_windows.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "program_fixture.h"

namespace {

class CancelTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        core::ChartEntryRecord customer;
        customer.description = "Rossi Mario";
        customer.entryType = "c";
        customer.masterNumber = "00001";
        ASSERT_EQ(core::store::Add("00051", customer), 0);
        ShowMain();
    }

    // Opens the window of the menu key with `text` typed into its field, which has the focus.
    QWidget* OpenWithTyped(const char* key, const char* window, const char* field,
                           const QString& text) {
        main_window::RunMenuKey(QString::fromLatin1(key));
        QWidget* opened = main_window::OpenWindow(QString::fromLatin1(window));
        if (!opened) return nullptr;
        auto* edit = opened->findChild<QLineEdit*>(QString::fromLatin1(field));
        if (!edit) return nullptr;
        edit->setFocus(Qt::MouseFocusReason);
        edit->setText(text);
        QApplication::processEvents();
        EXPECT_TRUE(edit->hasFocus());
        return opened;
    }

    bool Closed(const char* window) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* open = main_window::OpenWindow(QString::fromLatin1(window));
        return !open || !open->isVisible();
    }

};

struct Case {
    const char* key;
    const char* window;
    const char* field;
    const char* text;    // refused by the field's leave check
    const char* cancel;  // the window's "&Annulla"
};
const Case kCases[] = {
    {"g2", "RCLIENTE", "text1", "Rossi Mario", "Command2"},  // "Già registrato"
    {"g3", "VARCLI", "text17", "Nessuno", "Command2"},       // a beep and the focus back
    {"d2", "VARPC", "text7", "Nessuno", "Command2"},
};

TEST_F(CancelTest, AnnullaAndTheTitleBarCloseWithoutTheLeaveCheck) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.window);
        // "&Annulla" clicked with the mouse.
        QWidget* window = OpenWithTyped(c.key, c.window, c.field, QString::fromUtf8(c.text));
        ASSERT_NE(window, nullptr);
        auto* cancel = window->findChild<QPushButton*>(QString::fromLatin1(c.cancel));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), std::vector<QString>{});
        EXPECT_EQ(beeps, 0);
        EXPECT_TRUE(Closed(c.window));

        // The close box of the window's frame.
        window = OpenWithTyped(c.key, c.window, c.field, QString::fromUtf8(c.text));
        ASSERT_NE(window, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->close();
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), std::vector<QString>{});
        EXPECT_EQ(beeps, 0);
        EXPECT_TRUE(Closed(c.window));
    }
}

TEST_F(CancelTest, LeavingTheFieldForAnotherControlStillChecksIt) {
    QWidget* window = OpenWithTyped("g2", "RCLIENTE", "text1", "Rossi Mario");
    ASSERT_NE(window, nullptr);
    window->findChild<QLineEdit*>("Text2")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(messages.texts(), std::vector<QString>{"Già registrato"});
    window->close();
}

}  // namespace
