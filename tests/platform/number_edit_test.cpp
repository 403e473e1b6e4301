// The number field as the user types into it and leaves it: what it takes, what it refuses
// with the refusal sound, and what it shows once left.
#include "platform/number_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>

#include "platform/currency.h"
#include "platform/refusal_sound.h"

namespace platform {
namespace {

// A window with the field and a second field that Tab leads to.
class NumberFieldTest : public ::testing::Test {
protected:
    NumberFieldTest() {
        auto* layout = new QVBoxLayout(&window);
        field = new NumberEdit(&window);
        next = new NumberEdit(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus(Qt::OtherFocusReason);
        SetRefusalSound([this] { ++refusals; });
    }
    ~NumberFieldTest() override { SetRefusalSound({}); }

    struct Typing {
        const char* typed;
        const char* whileTyping;
        int refused;
        double value;
        const char* left;  // shown once left
    };
    // Types into the emptied field, checks it, leaves it with Tab and checks it again.
    void CheckTyping(const Typing& c);

    QWidget window;
    NumberEdit* field;
    NumberEdit* next;
    int refusals = 0;
};

void NumberFieldTest::CheckTyping(const Typing& c) {
    SCOPED_TRACE(c.typed);
    field->clear();
    field->setFocus(Qt::OtherFocusReason);
    refusals = 0;
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.whileTyping));
    EXPECT_EQ(refusals, c.refused);
    EXPECT_DOUBLE_EQ(field->value(), c.value);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(field->text(), QString::fromUtf8(c.left));
    EXPECT_DOUBLE_EQ(field->value(), c.value) << "leaving never changes the value";
}

TEST_F(NumberFieldTest, AnAmountTakesThePointAsDecimalWhereItCannotGroupAndShowsTwoDecimals) {
    field->setDecimals(2);
    field->setMaximum(999999.99);
    const Typing cases[] = {
        {"400", "400", 0, 400, "400,00"},
        {"12.5", "12.5", 0, 12.5, "12,50"},
        {"0.05", "0.05", 0, 0.05, "0,05"},
        {"1.234", "1.234", 0, 1234, "1.234,00"},
        {"1.234,5", "1.234,5", 0, 1234.5, "1.234,50"},
        {"1.234.5", "1.234.5", 0, 1234.5, "1.234,50"},
        {"1.2345", "1.234", 1, 1234, "1.234,00"},  // a third decimal: refused
        {"12,345", "12,34", 1, 12.34, "12,34"},
        {"12.5.3", "12.53", 1, 12.53, "12,53"},  // a second decimal point: refused
        {"9999999,99", "9999999,99", 0, 9999999.99, "9.999.999,99"},  // beyond: as typed
        {"5000", "5000", 0, 5000, "5.000,00"},
        {"-123456,8", "-123456,8", 0, -123456.8, "-123.456,80"},
        {"-7,1", "-7,1", 0, -7.1, "-7,10"},
        {"a1b", "1", 2, 1, "1,00"},
        {",", ",", 0, 0, ""},
        {"", "", 0, 0, ""},
    };
    for (const Typing& c : cases) CheckTyping(c);
}

TEST_F(NumberFieldTest, ARateShowsWhatWasTypedWithTheDecimalComma) {
    field->setDecimals(2);
    field->setMaximum(99);
    field->setNegativeAllowed(false);
    field->setShowsAllDecimals(false);
    const Typing cases[] = {
        {"20", "20", 0, 20, "20"},
        {"12.5", "12.5", 0, 12.5, "12,5"},
        {"6,40", "6,40", 0, 6.4, "6,40"},
        {"-995", "995", 1, 995, "995"},  // no sign; beyond the largest: as typed
    };
    for (const Typing& c : cases) CheckTyping(c);
    field->setValue(22);
    EXPECT_EQ(field->text(), "22");
}

TEST_F(NumberFieldTest, AWholeNumberTakesThousandsPointsOnly) {
    field->setDecimals(0);
    field->setMaximum(9999999);
    const Typing cases[] = {
        {"1234", "1234", 0, 1234, "1234"},
        {"007", "007", 0, 7, "007"},
        {"12.5", "12.", 1, 12, "12"},
        {"12,5", "125", 1, 125, "125"},
    };
    for (const Typing& c : cases) CheckTyping(c);
}

TEST_F(NumberFieldTest, AValueSetOrComputedShowsTheAmountFormat) {
    field->setDecimals(2);
    const struct {
        double value;
        const char* shown;
    } cases[] = {{400, "400,00"}, {0, "0,00"},        {1234.5, "1.234,50"},
                 {-0.0, "0,00"},  {246.91, "246,91"}, {-12.3, "-12,30"}};
    for (const auto& c : cases) {
        field->setValue(c.value);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.value;
    }
    field->setDecimals(1);
    field->setValue(12);
    EXPECT_EQ(field->text(), "12,0");
}

// An amount goes into the field and out of it in the money type, exact at every width: the
// figures of sixteen digits and more here show a cent or more off through a double. Typed up to
// a largest given in the money type, the last cent is taken and the next refused.
TEST_F(NumberFieldTest, AnAmountGoesInAndOutInTheMoneyTypeExactly) {
    field->setDecimals(2);
    const struct {
        std::int64_t cents;
        const char* shown;
    } cases[] = {{0, "0,00"},
                 {-50, "-0,50"},
                 {999'999'999'999'999, "9.999.999.999.999,99"},
                 {1'999'999'999'999'991, "19.999.999.999.999,91"},
                 {1'999'999'999'999'998, "19.999.999.999.999,98"},
                 {-92'233'720'368'547'758, "-922.337.203.685.477,58"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        field->setAmount(Currency::FromCents(c.cents));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(field->amount(), Currency::FromCents(c.cents));
    }
    field->setMaximum(Currency::FromCents(1'999'999'999'999'998));
    const Typing typed[] = {
        {"19999999999999,98", "19999999999999,98", 0, 19999999999999.98, "19.999.999.999.999,98"},
        {"19999999999999,99", "19999999999999,99", 0, 19999999999999.99,
         "19.999.999.999.999,99"},
        {"-19999999999999,98", "-19999999999999,98", 0, -19999999999999.98,
         "-19.999.999.999.999,98"},
    };
    for (const Typing& c : typed) CheckTyping(c);
    field->clear();
    QTest::keyClicks(field, "19999999999999,98");
    EXPECT_EQ(field->amount(), Currency::FromCents(1'999'999'999'999'998));
    EXPECT_FALSE(field->BeyondMaximum());
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "9");
    EXPECT_TRUE(field->BeyondMaximum()) << "the last cent past the largest, kept as typed";
    EXPECT_EQ(field->MaximumText(), "19.999.999.999.999,98");
}

// Left for another window (a message, say), the field keeps what was typed; once the focus goes
// on to another control of its window, even while that window was in the background, the field
// shows the amount format as when it is left with Tab.
TEST_F(NumberFieldTest, AFieldLeftForAnotherWindowIsShownAsLeftOnceTheFocusGoesOn) {
    field->setDecimals(2);
    const struct {
        bool focusGoesOn;
        const char* shown;
    } cases[] = {{false, "25.82"}, {true, "25,82"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focusGoesOn);
        field->clear();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, "25.82");
        QWidget message;
        message.show();
        QApplication::setActiveWindow(&message);
        EXPECT_EQ(field->text(), "25.82");
        if (c.focusGoesOn) next->setFocus(Qt::OtherFocusReason);
        QApplication::setActiveWindow(&window);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(field->hasFocus(), !c.focusGoesOn);
    }
}

// A paste is judged as the keys are: a figure beyond the largest is taken as pasted, held as
// beyond it; one the field cannot read is refused whole.
TEST_F(NumberFieldTest, APasteBeyondTheLargestIsTakenAsPasted) {
    field->setDecimals(2);
    field->setMaximum(999.99);
    QApplication::clipboard()->setText("1000,00");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "1000,00");
    EXPECT_EQ(refusals, 0);
    EXPECT_TRUE(field->BeyondMaximum());
    EXPECT_EQ(field->MaximumText(), "999,99");
    field->clear();
    QApplication::clipboard()->setText("12,345");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(refusals, 1);
    QApplication::clipboard()->setText("12.5");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(field->value(), 12.5);
    EXPECT_FALSE(field->BeyondMaximum());
}

// A paste the field's length would cut, and a deletion that would leave a figure the field
// cannot read, are refused whole with the refusal sound: the field keeps what it held. A
// deletion that leaves a figure beyond the largest is taken, as a key would be.
TEST_F(NumberFieldTest, APasteItsLengthWouldCutAndADeletionBeyondItsLimitsAreRefused) {
    enum class Edit { Paste, Delete, Backspace };
    struct Case {
        int decimals;
        double maximum;  // 0: none
        int length;      // 0: none
        const char* holds;
        int caret;
        Edit edit;
        const char* text;    // pasted
        const char* leaves;  // nullptr: refused
    } cases[] = {
        {0, 0, 4, "", 0, Edit::Paste, "198765", nullptr},  // a year
        {0, 0, 4, "", 0, Edit::Paste, "1987", "1987"},
        {0, 0, 5, "12", 2, Edit::Paste, "3456", nullptr},  // a sheet number
        {0, 0, 5, "12", 2, Edit::Paste, "345", "12345"},
        {2, 99.99, 0, "99,5", 2, Edit::Delete, "", "995"},  // beyond: held as beyond
        {2, 99.99, 0, "99,5", 3, Edit::Backspace, "", "995"},
        {2, 99.99, 0, "99,5", 3, Edit::Delete, "", "99,"},
        {2, 0, 0, "-12", 0, Edit::Delete, "", "12"},
        {2, 0, 0, "12,34", 3, Edit::Backspace, "", "1234"},
        {2, 999.99, 0, "12,34", 3, Edit::Backspace, "", "1234"},
        {2, 0, 0, "1.234,5", 5, Edit::Delete, "", nullptr},  // "1.2345": four decimals
        {2, 0, 0, "12,5", 2, Edit::Paste, ",", nullptr},       // a second comma
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.holds << "\" at " << c.caret << " edit "
                                        << static_cast<int>(c.edit) << " \"" << c.text << '"');
        field->setDecimals(c.decimals);
        field->setMaximum(c.maximum);
        field->setMaxLength(c.length > 0 ? c.length : 32767);
        field->setText(QString::fromLatin1(c.holds));
        field->setCursorPosition(c.caret);
        refusals = 0;
        switch (c.edit) {
            case Edit::Paste:
                QApplication::clipboard()->setText(QString::fromLatin1(c.text));
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            case Edit::Delete:
                QTest::keyClick(field, Qt::Key_Delete);
                break;
            case Edit::Backspace:
                QTest::keyClick(field, Qt::Key_Backspace);
                break;
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.leaves ? c.leaves : c.holds));
        EXPECT_EQ(refusals, c.leaves ? 0 : 1);
    }
}

}  // namespace
}  // namespace platform
