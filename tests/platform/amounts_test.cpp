/*
 * Checks both directions of the Italian amount format: numbers are written as text with a decimal
 * comma, and texts are read back as numbers. Most tests walk a table of cases with non-fatal
 * expectations, so one run reports each row that disagrees, and the streamed value or text names
 * the row. The last tests put the same conventions to the edit fields, either through key events
 * sent by Type or through their setters. Those tests need a live QApplication before a field is
 * constructed, because Qt widgets cannot exist without one.
 */
#include "platform/amounts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdint>
#include <limits>

#include "platform/masked_edit.h"
#include "platform/number_edit.h"

namespace {

// Types the text into the widget one key at a time.
void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        // Qt's key codes for letters are the upper-case characters, so the code is raised while
        // the text keeps the case as typed. Digits and signs pass through unchanged.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        // sendEvent delivers synchronously: the widget has handled the key when it returns, so the
        // event can live on the stack.
        QApplication::sendEvent(&widget, &press);
    }
}

// Halves go away from zero: 66.175 gives 66,18 and -66.175 gives -66,18. The carry may lengthen
// the figure, as 999.995 becomes 1.000,00 and gains a thousands point. Negative zero shows no
// sign.
TEST(FormatAmount, ItalianSeparatorsRoundingAndSign) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0, "0,00"},           {-0.0, "0,00"},          {5, "5,00"},
        {66.18, "66,18"},      {1234.5, "1.234,50"},    {-150.25, "-150,25"},
        {1234567.891, "1.234.567,89"},                  {999.995, "1.000,00"},
        {66.175, "66,18"},     {-66.175, "-66,18"},     {0.004, "0,00"},
        {150 + 198 - 396 - 18.18, "-66,18"},
        {0.05, "0,05"},        {100, "100,00"},         {999.99, "999,99"},
        {1000, "1.000,00"},    {-1000, "-1.000,00"},    {100000, "100.000,00"},
        {-1234567, "-1.234.567,00"},                    {12345678901.5, "12.345.678.901,50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FormatAmount(c.value), QString::fromUtf8(c.shown)) << c.value;
    }
    EXPECT_EQ(platform::FormatAmountOrEmpty(0), QString());
    // Emptiness is decided on the value before rounding: 0.001 is not zero, so it shows as 0,00
    // rather than as nothing.
    EXPECT_EQ(platform::FormatAmountOrEmpty(0.001), QStringLiteral("0,00"));
}

TEST(FormatPlainAmount, NoThousandsPointsSameRounding) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {{0, "0,00"},     {1234567.891, "1234567,89"}, {-0.5, "-0,50"},
                 {66.175, "66,18"}, {10980000, "10980000,00"},  {5, "5,00"},
                 {10, "10,00"},     {-150.25, "-150,25"},       {999.995, "1000,00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FormatPlainAmount(c.value), QString::fromUtf8(c.shown)) << c.value;
    }
}

// Spaces are skipped wherever they stand, so " - 3 . 2" is -3.2. Reading ends at the first
// character that cannot continue the number: "12a3" gives 12, and " 10,5" gives 10 because the
// comma is no decimal mark here. With no digits read, the value is 0.
TEST(TextValue, NumbersInRateTextsAndDocumentNumbers) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{" 22", 22},   {" 4.5", 4.5}, {".5", 0.5},  {"00045", 45}, {"", 0},
                 {"12a3", 12},  {"1 2", 12},   {"-3.25", -3.25}, {"abc", 0}, {" 10,5", 10},
                 {"5.", 5},     {"+7", 7},     {"-.5", -0.5}, {".", 0},     {"+-5", 0},
                 {"1.2.3", 1.2}, {" - 3 . 2", -3.2}, {"4.5€", 4.5}, {"€4", 0},
                 {"٣", 0}, {"123456789012345678901234567890", 1.2345678901234568e29},
                 {"0", 0},  {"999999999999999", 999999999999999.0},
                 {"1234567890123456", 1234567890123456.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(platform::TextValue(QString::fromUtf8(c.text)), c.value) << c.text;
        // The same number read from the stored bytes.
        EXPECT_DOUBLE_EQ(platform::Utf8TextValue(c.text), c.value) << c.text;
    }
}

// The quick way for whole numbers writes what the general form writes, at its edges too.
TEST(NumberDigits, WritesWhatTheGeneralFormWrites) {
    // The edge is fifteen significant digits: 999999999999999 is still written in full, while 1e15
    // needs an exponent.
    const double values[] = {0, -0.0, 3, -3, 22, 45, 4.5, -0.5, 0.1 + 0.2, 999999999999999,
                             -999999999999999, 1e15, -1e15, 1e15 + 2, 123456789012345.6, 1e300,
                             -1e-300, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 2147483648.0, 1e14 + 0.5};
    for (const double value : values) {
        EXPECT_EQ(platform::NumberDigits(value), QString::number(value, 'g', 15)) << value;
    }
}

// Once a comma is present the points before it are dropped, even where they do not group by three:
// "1.23,5" is 123.5.
TEST(ParseAmount, ItalianInput) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},          {"1.234,56", 1234.56}, {"1234,5", 1234.5}, {"-12", -12},
                 {"12,5abc", 12.5}, {"-", 0},             {",", 0},           {" 7 ", 7},
                 // A "." that cannot group thousands is the decimal point.
                 {"12.5", 12.5},    {"1.234", 1234},       {"1.234.567", 1234567},
                 {"1.234.5", 1234.5}, {"0.05", 0.05},      {"1.2345", 1.2345},
                 {"1.23,5", 123.5}, {"12.", 12},           {".5", 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::ParseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ReadAmount, SaysWhatTheTextHolds) {
    const struct {
        const char* text;
        // True when the whole text was used, so an empty text is complete while "12a" is not,
        // though its 12 is still read.
        bool complete;
        bool grouped;
        bool decimalPoint;
        // Counts the digits read after the decimal mark. "1.2.3" gives 1, since reading ends at
        // the second point.
        int decimals;
    } cases[] = {{"1.234,56", true, true, false, 2}, {"12.5", true, false, true, 1},
                 {"1.234", true, true, false, 0},    {"12,5.3", false, false, false, 1},
                 {"1.2.3", false, false, true, 1},   {"12,3,4", false, false, false, 1},
                 {"12a", false, false, false, 0},    {"", true, false, false, 0}};
    for (const auto& c : cases) {
        const platform::AmountReading r = platform::ReadAmount(QString::fromUtf8(c.text));
        EXPECT_EQ(r.complete, c.complete) << c.text;
        EXPECT_EQ(r.grouped, c.grouped) << c.text;
        EXPECT_EQ(r.decimalPoint, c.decimalPoint) << c.text;
        EXPECT_EQ(r.decimals, c.decimals) << c.text;
    }
}

// The figure a text holds, in the money type, digit by digit: exact at every width the type
// holds, a fifth decimal rounding half away from zero, beyond the type out of range.
TEST(ReadAmount, GivesTheFigureInTheMoneyTypeExactly) {
    using platform::Currency;
    const struct {
        const char* text;
        // Ten-thousandths: 12,5 is 125'000 units. The longer rows exceed 2^53, so a detour through
        // double would lose units.
        std::int64_t units;
    } cases[] = {{"", 0},
                 {"1.234,56", 12'345'600},
                 {"12.5", 125'000},
                 {"-7,1", -71'000},
                 {"19.999.999.999.999,91", 199'999'999'999'999'100},
                 {"19999999999999,98", 199'999'999'999'999'800},
                 {"-922.337.203.685.477,5807", -9'223'372'036'854'775'807},
                 {"0,00005", 1},
                 {"-0,00005", -1},
                 {"0,000049", 0},
                 {"1,23456", 12'346}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ReadAmount(QString::fromUtf8(c.text)).amount,
                  Currency::FromUnits(c.units))
            << c.text;
    }
    // The range is symmetric, so -922337203685477,5808 is refused although a 64-bit integer could
    // hold it. In the third text the fifth decimal rounds ,58075 up to ,5808, one unit past the
    // top.
    for (const char* beyond : {"922.337.203.685.477,5808", "-922337203685477,5808",
                               "922337203685477,58075", "99999999999999999999"}) {
        EXPECT_TRUE(platform::ReadAmount(QString::fromUtf8(beyond)).amount.IsOutOfRange())
            << beyond;
    }
}

TEST(NumberEdit, KeypadDecimalTypesCommaAndLimitsHold) {
    platform::NumberEdit field;
    field.setDecimals(2);
    Type(field, QStringLiteral("12"));
    // Built by hand because Type sends no modifier, and the keypad modifier is what marks this
    // point as the keypad's decimal key.
    QKeyEvent keypadPoint(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QApplication::sendEvent(&field, &keypadPoint);
    Type(field, QStringLiteral("505"));  // the third decimal is refused
    EXPECT_EQ(field.text(), QStringLiteral("12,50"));
    EXPECT_DOUBLE_EQ(field.value(), 12.5);

    platform::NumberEdit rate;
    // Decimals then appear only as far as the value needs them: 22 has no comma and 6.4 shows one
    // decimal.
    rate.setShowsAllDecimals(false);
    rate.setMaximum(99);
    rate.setNegativeAllowed(false);
    Type(rate, QStringLiteral("-995"));  // no sign; a figure past 99 kept as typed
    EXPECT_EQ(rate.text(), QStringLiteral("995"));
    // The maximum does not block typing, so code that reads the field has to ask whether the
    // figure is beyond it.
    EXPECT_TRUE(rate.BeyondMaximum());
    rate.setValue(22);
    EXPECT_EQ(rate.text(), QStringLiteral("22"));
    rate.setValue(6.4);
    EXPECT_EQ(rate.text(), QStringLiteral("6,4"));
}

TEST(MaskedEdit, ShowsAndReturnsTheMaskedForm) {
    platform::MaskedEdit date;
    // The character after the semicolon stands for an unfilled position. text() returns those
    // blanks and the slashes too, so an untouched field is not an empty string.
    date.setMask(QStringLiteral("99/99/9999;_"));
    EXPECT_EQ(date.text(), QStringLiteral("__/__/____"));
    // A partly filled form is accepted with its blanks in place, so the year keeps its position.
    date.setText(QStringLiteral("__/__/2026"));
    EXPECT_EQ(date.text(), QStringLiteral("__/__/2026"));
    date.setText(QStringLiteral("05/03/2026"));
    EXPECT_EQ(date.text(), QStringLiteral("05/03/2026"));
}

}  // namespace
