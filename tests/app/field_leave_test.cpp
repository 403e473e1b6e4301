// One leave rule for every field: over a lookup field, a date field and an amount field of the
// fixed assets, the withholding tax and the deadlines, the chart's lookup field and the dates of
// the bank movements, Tab, Shift+Tab and a click on another field leave the field (its check
// runs once; a refused text keeps the focus), while Esc, the close box and another window taking
// the focus never do, and the focus coming back from another window is no entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/registered_windows.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/number_edit.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "program_fixture.h"

namespace {

struct Case {
    const char* key;      // the menu key that opens the window
    const char* window;
    const char* field;
    const char* text;     // typed before each move
    const char* clickTo;  // another field of the window
    const char* result;   // the amount field that leaving the field computes; none: the text
                          // is refused (a beep or a message, the focus back)
};
const Case kCases[] = {
    {"sc2", "VARBENE", "text17", "Nessuno", "text1", nullptr},    // lookup: unknown asset
    {"sc2", "VARBENE", "text4", "31/02/2024", "text1", nullptr},  // date
    {"sc2", "VARBENE", "text6", "100,00", "text1", "text8"},      // amount to depreciate
    {"sc12", "REGRA", "text50", "Nessuno", "text6", nullptr},     // lookup: unknown supplier
    {"sc12", "REGRA", "text1", "31/02/2011", "text6", nullptr},   // date
    {"sc12", "REGRA", "text2", "100,00", "text6", "text5"},       // the tax withheld
    {"f1", "REGSCA", "text1", "Nessuno", "text4", nullptr},       // lookup: unknown party
    {"f1", "REGSCA", "text3", "31/02/2026", "text4", nullptr},    // date
    {"f2", "VARSCA", "text3", "31/02/2026", "Text2", nullptr},    // a deadline's due date
    {"o1", "REGMOVCC", "text1", "31/02/2026", "text2", nullptr},  // a movement's date
    {"d2", "VARPC", "text7", "Nessuno", "text1", nullptr},        // lookup: unknown entry
    {"e12", "ELENCO", "Text9", "31/02/2026", "Text8", nullptr},   // the declarant's date
};

class FieldLeaveTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ShowMain();
    }

    QWidget* Open(const Case& c) {
        main_window::RunMenuKey(QString::fromLatin1(c.key));
        QApplication::processEvents();
        return main_window::OpenWindow(QString::fromLatin1(c.window));
    }

    // What leaving the field did since Type: the checks told (beeps and messages), or the
    // amount computed.
    int Effects(const QPointer<QWidget>& window, const Case& c) {
        // A refusal is told once: by a message (with its beep) or by a beep alone.
        if (!c.result || !window) return messages.shown.empty() ? beeps : int(messages.shown.size());
        auto* result = window->findChild<platform::NumberEdit*>(QString::fromLatin1(c.result));
        return result && result->value() != 0 ? 1 : 0;
    }

    // Puts the focus into the field, types the case's text and forgets the effects so far.
    QLineEdit* Type(QWidget* window, const Case& c) {
        auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        if (!field) return nullptr;
        field->setFocus(Qt::MouseFocusReason);
        field->setText(QString::fromUtf8(c.text));
        if (c.result)
            window->findChild<platform::NumberEdit*>(QString::fromLatin1(c.result))->setValue(0);
        beeps = 0;
        messages.shown.clear();
        QApplication::processEvents();
        return field;
    }

};

TEST_F(FieldLeaveTest, TabShiftTabAndAClickLeaveTheField) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.field);
        QWidget* window = Open(c);
        ASSERT_NE(window, nullptr);
        QWidget* other = window->findChild<QWidget*>(QString::fromLatin1(c.clickTo));
        ASSERT_NE(other, nullptr);
        const std::function<void(QLineEdit*)> moves[] = {
            [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Tab); },
            [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Tab, Qt::ShiftModifier); },
            [other](QLineEdit*) { QTest::mouseClick(other, Qt::LeftButton); },
        };
        const char* names[] = {"Tab", "Shift+Tab", "click"};
        for (int move = 0; move < 3; ++move) {
            SCOPED_TRACE(names[move]);
            QLineEdit* field = Type(window, c);
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(field->hasFocus());
            moves[move](field);
            QApplication::processEvents();
            EXPECT_EQ(Effects(window, c), 1)
                << beeps << " beeps, messages: "
                << (messages.shown.empty() ? std::string() : messages.shown[0].text.toStdString());
            if (!c.result) EXPECT_EQ(QApplication::focusWidget(), field) << "refused: back in it";
            else EXPECT_NE(QApplication::focusWidget(), field);
        }
        window->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FieldLeaveTest, AnotherWindowEscAndTheCloseBoxLeaveNothing) {
    QMdiArea* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.field);
        QWidget* window = Open(c);
        ASSERT_NE(window, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);

        // A click into another window of the main window's area, then back into the field: the
        // field is neither left nor entered again (a date keeps what was typed).
        QLineEdit* field = Type(window, c);
        ASSERT_NE(field, nullptr);
        auto* elsewhereField = new QLineEdit;
        QMdiSubWindow* elsewhere = area->addSubWindow(elsewhereField);
        elsewhere->show();
        QTest::mouseClick(elsewhereField, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(elsewhereField->hasFocus());
        QTest::mouseClick(field, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(Effects(window, c), 0) << beeps << " beeps, messages: " << messages.shown.size();
        delete elsewhere;

        // Esc, whatever it does in the window.
        field = Type(window, c);
        QPointer<QWidget> beforeEsc = window;
        QTest::keyClick(field, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(Effects(beforeEsc, c), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The close box.
        window = main_window::OpenWindow(QString::fromLatin1(c.window));
        if (!window || !window->isVisible()) window = Open(c);
        ASSERT_NE(window, nullptr);
        frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        Type(window, c);
        QPointer<QWidget> closing = window;
        frame->close();
        QApplication::processEvents();
        EXPECT_EQ(Effects(closing, c), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main_window::OpenWindow(QString::fromLatin1(c.window)), nullptr);
    }
}

}  // namespace
