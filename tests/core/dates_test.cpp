// Date conversions and the three validators of typed dates.
#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/session.h"
#include "support/fixtures/message_recorder.h"

namespace {

// DateToKey turns the day-first display form into a year-first key, KeyToDateDigits puts the day
// back in front without separators, and FormatDateDigits adds the slashes.
TEST(DateConversions, KeysAndDisplayForms) {
    EXPECT_EQ(core::DateToKey("15/03/2024"), "20240315");
    EXPECT_EQ(core::KeyToDateDigits("20240315"), "15032024");
    EXPECT_EQ(core::FormatDateDigits("15032024"), "15/03/2024");
    // Each date goes through all three conversions and must come back unchanged: 07/08/2026
    // becomes 20260807, then 07082026, then 07/08/2026 again. Its day and month would both still
    // be valid if exchanged, so only the exact text shows a swap.
    for (const char* date : {"01/01/1900", "29/02/2000", "31/12/2099", "07/08/2026"})
        EXPECT_EQ(core::FormatDateDigits(core::KeyToDateDigits(core::DateToKey(date))),
                  QString(date));
    // An empty key gives an empty digit form, and that gives two slashes.
    EXPECT_EQ(core::KeyToDateDigits(""), "");
    EXPECT_EQ(core::FormatDateDigits(""), "//");
}

// A key straight to its display form is the two steps in one, keys of every length included.
TEST(DateConversions, KeyToDateIsTheTwoStepsInOne) {
    // The expected value comes from the two-step path, so for keys that are too short, too long or
    // not numeric this holds the two paths to the same result without saying what that result is.
    for (const char* key : {"", "2", "2024", "202403", "2024031", "20240315", "19000101",
                            "2024031512", "20240315 A", "abcdefgh"}) {
        EXPECT_EQ(core::KeyToDate(key), core::FormatDateDigits(core::KeyToDateDigits(key))) << key;
    }
    // A literal result is needed beside the loop, which would also pass if both paths were wrong
    // in the same way.
    EXPECT_EQ(core::KeyToDate("20240315"), "15/03/2024");
}

// Two-digit years from 90 up belong to the 1900s and those below to the 2000s, so 89 gives 2089
// and 90 gives 1990. The other two cases are the outer ends, 00 and 99.
TEST(DateConversions, ShortYearsSplitAtNinety) {
    EXPECT_EQ(core::ShortDateToKey("15/06/89"), "20890615");
    EXPECT_EQ(core::ShortDateToKey("15/06/90"), "19900615");
    EXPECT_EQ(core::ShortDateToKey("01/01/00"), "20000101");
    EXPECT_EQ(core::ShortDateToKey("31/12/99"), "19991231");
}

TEST(DateGlobals, OpenYearAndMonths) {
    core::SetOpenYear("2024");
    EXPECT_EQ(core::gYear, "2024");
    EXPECT_EQ(core::gYearDateMask, "__/__/2024");
    EXPECT_EQ(core::gYearStartDate, "01/01/2024");
    // The subscript is the month number itself, counted from 1 to 12.
    EXPECT_EQ(core::gMonthNames[1], "Gennaio");
    EXPECT_EQ(core::gMonthNames[3], "Marzo");
    EXPECT_EQ(core::gMonthNames[12], "Dicembre");
}

// One typed date with the verdict expected of each validator. The verdicts part only where the
// year matters: 15/06/2025 fails just the open-year check, while 15/06/1899 passes just the
// unbounded one.
struct ValidatorCase {
    const char* date;
    bool bounded;    // ValidateMaskedDate
    bool inYear;     // ValidateMaskedDateInYear with the open year 2024
    bool unbounded;  // ValidateMaskedDateUnbounded
};

class DateValidators : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(DateValidators, AcceptOrRefuseWithTheMessage) {
    const ValidatorCase c = GetParam();
    // The open year is global state, so each case sets it again and does not depend on which test
    // ran before.
    core::SetOpenYear("2024");
    // The validators share one signature and take the text by reference because they may rewrite
    // it.
    const struct {
        bool (*validate)(QString&);
        bool expected;
    } validators[] = {{core::ValidateMaskedDate, c.bounded},
                      {core::ValidateMaskedDateInYear, c.inYear},
                      {core::ValidateMaskedDateUnbounded, c.unbounded}};
    for (const auto& v : validators) {
        // A new recorder and a new copy of the date for each validator keep one validator's
        // message or rewriting from reaching the next check.
        MessageRecorder messages;
        QString date = c.date;
        EXPECT_EQ(v.validate(date), v.expected) << c.date;
        if (v.expected) {
            EXPECT_TRUE(messages.shown.empty()) << c.date;
        } else {
            // This has to be an ASSERT, since the lines below read element 0 and an empty list has
            // none.
            ASSERT_EQ(messages.shown.size(), 1u) << c.date;
            EXPECT_EQ(messages.shown[0].text, "La data inserita non è valida");
            EXPECT_EQ(messages.shown[0].style, 48);
            EXPECT_EQ(messages.shown[0].title, "Errore");
        }
    }
}

// The February rows cover the whole leap rule: 2000 is divisible by 400 and has a 29th, 1900 is
// divisible only by 100 and has none. An unfilled mask place (2_24) and a day or month without its
// leading zero (1/5/2024) are refused by all three.
INSTANTIATE_TEST_SUITE_P(
    Table, DateValidators,
    ::testing::Values(ValidatorCase{"30/04/2024", true, true, true},
                      ValidatorCase{"31/04/2024", false, false, false},
                      ValidatorCase{"31/06/2024", false, false, false},
                      ValidatorCase{"31/12/2024", true, true, true},
                      ValidatorCase{"29/02/2024", true, true, true},
                      ValidatorCase{"29/02/2028", true, false, true},
                      ValidatorCase{"29/02/2000", true, false, true},
                      ValidatorCase{"29/02/2023", false, false, false},
                      ValidatorCase{"29/02/1900", false, false, false},
                      ValidatorCase{"30/02/2024", false, false, false},
                      ValidatorCase{"15/06/1899", false, false, true},
                      ValidatorCase{"15/06/2025", true, false, true},
                      ValidatorCase{"15/06/2100", false, false, true},
                      ValidatorCase{"12/05/2_24", false, false, false},
                      ValidatorCase{"32/01/2024", false, false, false},
                      ValidatorCase{"10/13/2024", false, false, false},
                      ValidatorCase{"1/5/2024", false, false, false}));

// A refused date is also cleared when the mask is untouched or the day is zero, even if month and
// year are good, as in 00/05/2024. A partly typed date such as 05/__/____ is refused but keeps its
// text.
TEST(DateValidatorsEmptying, UntouchedAndZeroFieldsAreEmptied) {
    for (const char* text : {"__/__/____", "__/__/__", "00/00/0000", "00/05/2024"}) {
        MessageRecorder messages;
        QString date = text;
        EXPECT_FALSE(core::ValidateMaskedDate(date)) << text;
        EXPECT_EQ(date, "") << text;
        EXPECT_EQ(messages.shown.size(), 1u) << text;
    }
    MessageRecorder messages;
    QString date = "05/__/____";
    EXPECT_FALSE(core::ValidateMaskedDateUnbounded(date));
    EXPECT_EQ(date, "05/__/____");
}

}  // namespace
