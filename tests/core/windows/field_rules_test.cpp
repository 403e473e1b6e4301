// The focus rule of a window's fields and the date field built on it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/message_recorder.h"

namespace {

// A shown, active window of three fields a, b, c in that Tab order.
struct Window {
    // The members are built in the order of declaration, so widget has to stay ahead of focus,
    // which takes its address. The fields are made in a loop from a to c because Qt's default Tab
    // order is the order of creation. The window is then made active by hand, and pending events
    // are run, since hasFocus() is true only in an active window.
    explicit Window(core::FieldFocus::RefusedReturn refusedReturn =
                        core::FieldFocus::RefusedReturn::IsEntry)
        : focus(new core::FieldFocus(&widget, refusedReturn)) {
        for (QLineEdit** field : {&a, &b, &c}) *field = new QLineEdit(&widget);
        widget.show();
        QApplication::setActiveWindow(&widget);
        QApplication::processEvents();
    }
    QWidget widget;
    core::FieldFocus* focus;
    QLineEdit* a;
    QLineEdit* b;
    QLineEdit* c;
};

TEST(FieldFocus, TheReturnIntoARefusedFieldIsAnEntryOrNotByTheWindowsRule) {
    using R = core::FieldFocus::RefusedReturn;
    // Each rule is paired with the entries expected in a: 2 when the forced return counts (the
    // first focus and the return), 1 when it does not.
    for (const auto& [rule, entries] : {std::pair{R::IsEntry, 2}, std::pair{R::IsNoEntry, 1}}) {
        SCOPED_TRACE(entries);
        Window window(rule);
        // Moving away first makes the later setFocus on a a real change; a field that already has
        // the focus gets no event.
        window.c->setFocus(Qt::MouseFocusReason);  // the window opened with the focus in a
        int aEntered = 0, aLeft = 0, bEntered = 0, bLeft = 0;
        // The leaving step refuses once: at the first Tab aLeft becomes 1 and SendBack is called,
        // at the second it becomes 2 and the focus may go on to b.
        window.focus->Watch(window.a, [&] { ++aEntered; }, [&] {
            if (++aLeft == 1) window.focus->SendBack(window.a);
        });
        window.focus->Watch(window.b, [&] { ++bEntered; }, [&] { ++bLeft; });
        window.a->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.a, Qt::Key_Tab);  // refused: back in a
        EXPECT_TRUE(window.a->hasFocus());
        EXPECT_EQ(aEntered, entries);
        EXPECT_EQ(bEntered, 0) << "the field the focus went to meanwhile is not entered";
        EXPECT_EQ(bLeft, 0) << "nor left";
        QTest::keyClick(window.a, Qt::Key_Tab);  // accepted
        EXPECT_TRUE(window.b->hasFocus());
        EXPECT_EQ(aLeft, 2);
        EXPECT_EQ(bEntered, 1);
    }
}

TEST(FieldFocus, TabAndShiftTabGoRoundTheWindowsControls) {
    Window window;
    // Watched with an empty entry step, so only the movement between the fields is at work.
    for (QLineEdit* field : {window.a, window.b, window.c}) window.focus->Watch(field, {});
    window.c->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(window.c, Qt::Key_Tab);
    EXPECT_TRUE(window.a->hasFocus());
    QTest::keyClick(window.a, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(window.c->hasFocus());
    // Going backwards can arrive as Tab with Shift or as a key of its own, Backtab, depending on
    // the platform; both have to work. Here the focus goes from c to b.
    QTest::keyClick(window.c, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window.b->hasFocus());
}

TEST(FieldFocus, TheRuleIsFoundFromAnyFieldAndMadeOnce) {
    Window window;
    // The field b was never watched, yet its window's rule is found.
    EXPECT_EQ(core::FieldFocus::Of(window.b), window.focus);
    QWidget other;
    auto* field = new QLineEdit(&other);
    // Find only looks and gives null when there is no rule, while Of makes the missing one. That
    // is why Find is called first, before Of changes the answer.
    EXPECT_EQ(core::FieldFocus::Find(field), nullptr);
    core::FieldFocus* made = core::FieldFocus::Of(field);
    // The rule belongs to the top window, not to the field it was asked through, so other fields
    // of that window would share it.
    EXPECT_EQ(made->window(), &other);
    EXPECT_EQ(core::FieldFocus::Of(field), made);
}

class DateFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests rely on 2026 being the open year: the preset __/__/2026 and the check of the
        // year both follow from it, and today lies within it.
        core::SetOpenYear(QStringLiteral("2026"));
        core::gToday = QStringLiteral("13/12/2026");
        // An empty handler keeps refused dates from sounding during the tests.
        core::runtime::SetBeepHandler([] {});
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    void TearDown() override { core::runtime::SetBeepHandler({}); }

    QWidget window;
    MessageRecorder messages;
};

TEST_F(DateFieldTest, WhatHoldsNoDate) {
    // The flag matters only for the mask with the open year: __/__/2026 is no date with true, but
    // counts as content with false. The same mask with 2025 is content even with true, because
    // that year is not the preset, and a whole date is always content.
    const struct {
        const char* text;
        bool yearPresetIsNoDate;
        bool noDate;
    } cases[] = {{"", true, true},           {"   ", true, true},
                 {"__/__/____", true, true}, {"__/__/2026", true, true},
                 {"__/__/2026", false, false}, {"__/__/2025", true, false},
                 {"01/01/2026", true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(core::IsNoDate(QString::fromLatin1(c.text), c.yearPresetIsNoDate), c.noDate)
            << c.text << " " << c.yearPresetIsNoDate;
    EXPECT_EQ(core::MakeDateField(&window, "text1", 0, 0)->text(), core::kNoDate);
}

TEST_F(DateFieldTest, EnteringPutsTheYearPresetAsTheWindowSays) {
    // OnEveryEntry spares a whole date but throws away one typed in part, so 05/__/2026 loses its
    // day and becomes __/__/2026. None leaves the empty mask without a year.
    const struct {
        core::YearPreset preset;
        const char* before;
        const char* after;
    } cases[] = {
        {core::YearPreset::None, "__/__/____", "__/__/____"},
        {core::YearPreset::OnEveryEntry, "05/03/2026", "05/03/2026"},  // a whole date stays
        {core::YearPreset::OnEveryEntry, "05/__/2026", "__/__/2026"},  // typed in part
        {core::YearPreset::OnEveryEntry, "__/__/____", "__/__/2026"},
        {core::YearPreset::WhenNoDate, "05/03/2026", "05/03/2026"},
        {core::YearPreset::WhenNoDate, "__/__/____", "__/__/2026"},
    };
    for (const auto& c : cases) {
        core::DateField* field = core::MakeDateField(&window, "date", 0, 0, {.yearPreset = c.preset});
        field->setText(QString::fromLatin1(c.before));
        // Called directly, so the preset is checked without showing the field or moving the focus.
        field->Entered();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after)) << c.before;
        if (field->text() == core::gYearDateMask) {
            EXPECT_EQ(field->cursorPosition(), 0) << "the day";
        }
        // Removes the field from the window at once, so that each case starts without the previous
        // one.
        delete field;
    }
}

TEST_F(DateFieldTest, LeavingFillsChecksAndRunsTheWindowsStepOnlyForADateThatStands) {
    int listed = 0;
    // Leaving runs three steps in order: an empty field takes today's date, the date is checked
    // against the open year, and the window's own step runs only if the check passes. The first
    // Tab turns the empty mask into 13/12/2026, which passes, so listed becomes 1.
    core::DateField* field = core::MakeDateField(
        &window, "text1", 0, 0,
        {.noDateBecomes = core::Today, .check = core::DateCheck::OpenYear, .left = [&] { ++listed; }});
    // Gives Tab somewhere to go; without a second field the focus could not be seen to leave.
    auto* next = new QLineEdit(&window);
    // Children added to a window that is already visible stay hidden until shown, and a hidden
    // field cannot take the focus.
    field->show();
    next->show();
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->text(), core::gToday);
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(next->hasFocus());

    field->setText(QStringLiteral("05/03/2025"));  // not the open year
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    // The recorder lives as long as the fixture, so a single text also shows that the first,
    // accepted departure gave no message.
    EXPECT_EQ(messages.texts(), std::vector<QString>{"La data inserita non è valida"});
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), "05/03/2025") << "the refused date stays to be mended";
    // Still 1: the refused date did not reach the window's step.
    EXPECT_EQ(listed, 1);
}

TEST_F(DateFieldTest, TheKeypadTypesDigitsAndItsDecimalKeyNothing) {
    core::DateField* field = core::MakeDateField(&window, "text1", 0, 0);
    field->show();
    core::TypeKeypadDecimalAsComma(&window);
    field->setFocus(Qt::TabFocusReason);
    // Entering by Tab may select the text or place the cursor elsewhere, so typing is made to
    // start at the day.
    field->setCursorPosition(0);
    for (const char* key : {"1", "5"}) QTest::keyClick(field, key[0], Qt::KeypadModifier);
    // Pressed between day and month, where a stray character or cursor move would show. 1 and 5
    // give 15/__/____, this key leaves that as it is, and 0 and 3 then pass over the slash and
    // fill the month.
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
    for (const char* key : {"0", "3"}) QTest::keyClick(field, key[0], Qt::KeypadModifier);
    EXPECT_EQ(field->text(), "15/03/____");
}

}  // namespace
