#include "platform/currency.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "platform/amounts.h"

namespace {

using platform::Currency;

TEST(Currency, FromDoubleTakesTheNearestTenThousandthOfTheDoublesExactValue) {
    const struct {
        double value;
        std::int64_t units;
    } cases[] = {
        {0.0, 0},           {1.0, 10000},           {-1.0, -10000},
        // No double lies exactly halfway; each goes to the side its exact value lies on.
        {0.00005, 1},       // 5.0000000000000002e-05
        {0.00015, 1},       // 1.4999999999999999e-04
        {-0.00005, -1},     {-0.00015, -1},
        {2.00005, 20000},   // 2.0000499999999998835: the product by 10 000 in double
                            // precision reads 20000.5, which would go to the even side
        {10.05, 100500},    {1.005, 10050},         {-1.25, -12500},
        {66.175, 661750},   {123456789.1234, 1234567891234},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Currency::FromDouble(c.value).units(), c.units) << c.value;
    }
}

// Next to every half ten-thousandth, on both sides, with whole parts of several sizes: the
// nearest ten-thousandth of the double's exact value, as long double arithmetic finds it.
TEST(Currency, FromDoubleNextToEveryHalfTenThousandth) {
    const auto exact = [](double value) {
        const double whole = std::trunc(value);
        const long double fraction = static_cast<long double>(value) - whole;
        return static_cast<std::int64_t>(whole) * 10000 +
               static_cast<std::int64_t>(std::nearbyintl(fraction * 10000));
    };
    int checked = 0;
    for (const double whole : {0.0, 7.0, 123456.0, 98765432109.0}) {
        for (int n = 0; n < 10000; ++n) {
            const double half = whole + (2 * n + 1) / 20000.0;
            for (const double value : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
                for (const double signed_ : {value, -value}) {
                    ASSERT_EQ(Currency::FromDouble(signed_).units(), exact(signed_)) << signed_;
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 4 * 10000 * 3 * 2);
}

TEST(Currency, RoundingStepsAsNamed) {
    const struct {
        std::int64_t units;
        std::int64_t halfUp, floor, truncate, shown;
    } cases[] = {
        {10050, 10100, 10000, 10000, 10100},      // 1.005
        {10049, 10000, 10000, 10000, 10000},      // 1.0049
        {-1250, -1200, -1300, -1200, -1300},      // -0.125: half up towards plus infinity,
                                                  // shown away from zero
        {-1251, -1300, -1300, -1200, -1300},      // -0.1251
        {-1249, -1200, -1300, -1200, -1200},      // -0.1249
        {333333, 333300, 333300, 333300, 333300}, // 33.3333
        {0, 0, 0, 0, 0},
        {50, 100, 0, 0, 100},                     // half a cent
        {-50, 0, -100, 0, -100},
    };
    for (const auto& c : cases) {
        const platform::Currency x = platform::Currency::FromUnits(c.units);
        EXPECT_EQ(x.RoundHalfUpToCent().units(), c.halfUp) << c.units;
        EXPECT_EQ(x.FloorToCent().units(), c.floor) << c.units;
        EXPECT_EQ(x.TruncateToCent().units(), c.truncate) << c.units;
        EXPECT_EQ(x.RoundToShownCent().units(), c.shown) << c.units;
    }
}

TEST(Currency, TheShownCentIsTheCentFormatAmountShows) {
    for (std::int64_t units : {10050LL, -10050LL, 661750LL, -661750LL, 1234567891234LL, -5049LL,
                               -5051LL, 999999995000LL}) {
        const Currency x = Currency::FromUnits(units);
        EXPECT_EQ(platform::FormatAmount(x.RoundToShownCent().ToDouble()),
                  platform::FormatAmount(x.ToDouble()))
            << units;
    }
}

TEST(Currency, TheShownCentIsTheAmountAsPrintedAndReadBack) {
    // Reports add the amounts they print: the shown cent is what printing the amount and
    // reading the text back gives, over the whole range of the program's amounts.
    std::mt19937_64 random(38);
    std::uniform_int_distribution<std::int64_t> units(-999999999999999LL, 999999999999999LL);
    std::vector<std::int64_t> samples = {0, 49, 50, -50, 51, 661750, -661750, 999999995000LL,
                                         -999999999999950LL, 999999999999999LL};
    for (int i = 0; i < 100000; ++i) samples.push_back(units(random));
    for (const std::int64_t u : samples) {
        const Currency x = Currency::FromUnits(u);
        const Currency printed =
            Currency::FromDouble(platform::ParseAmount(platform::FormatAmount(x.ToDouble())));
        ASSERT_EQ(x.RoundToShownCent(), printed) << u;
    }
}

TEST(Currency, FloorToEuroGoesTowardsMinusInfinity) {
    const struct {
        std::int64_t units, floor;
    } cases[] = {
        {30007500, 30000000},  // 3000.75
        {29999900, 29990000},  // 2999.99
        {-5000, -10000},       // -0.5 -> -1
        {-10000, -10000},      {0, 0},  {9999, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Currency::FromUnits(c.units).FloorToEuro().units(), c.floor) << c.units;
}

TEST(Currency, WholeEuroRoundingAndTheCentsAsShown) {
    const struct {
        double value;
        std::int64_t euro;
    } euros[] = {{1234.49, 1234}, {1234.50, 1235}, {10.50, 11}, {-10.50, -10}, {-10.51, -11}, {0, 0}};
    for (const auto& c : euros) {
        EXPECT_EQ(Currency::FromDouble(c.value).RoundHalfUpToEuro(), Currency::FromCents(c.euro * 100))
            << c.value;
    }
    // The cents that FormatAmount shows: half a cent away from zero, on the decimal figure.
    const struct {
        double value;
        std::int64_t cents;
    } shown[] = {{66.175, 6618}, {-66.175, -6618}, {0.004, 0}, {999.995, 100000},
                 {150 + 198 - 396 - 18.18, -6618}, {1.005, 101}, {2.675, 268},
                 {0.29, 29},     {-0.07, -7},      {123456789.12, 12345678912}};
    for (const auto& c : shown) {
        EXPECT_EQ(Currency::FromDoubleAsShown(c.value), Currency::FromCents(c.cents)) << c.value;
    }
}

// The shown cent is the one of the amount's fifteen-digit decimal figure, half away from zero,
// whether or not the figure is written to judge it: next to every half cent and every whole
// cent of several sizes, on both sides. Away from a half cent it is also FromDouble's cent
// rounded half up (a report that adds its shown amounts to a total rounded half up).
TEST(Currency, TheShownCentIsTheDecimalFiguresNextToEveryHalfAndWholeCent) {
    const auto figureCent = [](double value) {
        return Currency::FromCents(std::llround(QString::number(value * 100, 'g', 15).toDouble()));
    };
    const struct {
        double value;
        std::int64_t cents;
    } cases[] = {
        {0.0, 0},       {12.34, 1234},   {-12.34, -1234},   {0.004, 0},   {-0.006, -1},
        {99999999.99, 9999999999},       {-0.125, -13},     {66.175, 6618},
        {-66.175, -6618},                {1.00501, 101},    {1e10, 1000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::FromDoubleAsShown(c.value), Currency::FromCents(c.cents)) << c.value;
    EXPECT_EQ(Currency::FromDoubleAsShown(std::numeric_limits<double>::quiet_NaN()), Currency());
    EXPECT_TRUE(Currency::FromDoubleAsShown(std::numeric_limits<double>::infinity()).IsOutOfRange());
    for (const double whole : {0.0, 7.0, 123456.0, 987654321.0}) {
        for (int n = 0; n < 2000; ++n) {
            for (const double step : {0.005, 0.01}) {  // a half cent, a whole one
                const double at = whole + n * 0.01 + step;
                for (const double near : {at, std::nextafter(at, 0.0), std::nextafter(at, 1e300),
                                          at - 0.0001, at + 0.0001, at - 0.00011, at + 0.00011}) {
                    for (const double value : {near, -near}) {
                        const Currency shown = Currency::FromDoubleAsShown(value);
                        ASSERT_EQ(shown, figureCent(value)) << value;
                        if (step == 0.01) {
                            ASSERT_EQ(shown, Currency::FromDouble(value).RoundHalfUpToCent())
                                << value;
                        }
                    }
                }
            }
        }
    }
}

TEST(Currency, RowVatOfTheRegistrationWindows) {
    // The VAT of a row: taxable times rate in percent to the ten-thousandth, then half up to
    // the cent.
    const struct {
        double taxable, rate, vat;
    } cases[] = {
        {100.00, 22, 22.00}, {10.05, 10, 1.01},  {0.04, 10, 0.00}, {33.33, 22, 7.33},
        {-1.25, 10, -0.12},  {10.05, 22, 2.21},  {0.25, 10, 0.03}, {-10.05, 22, -2.21},
        {0.02, 22, 0.00},
    };
    for (const auto& c : cases) {
        const platform::Currency vat =
            platform::Currency::FromDouble(c.taxable).PercentOf(c.rate).RoundHalfUpToCent();
        EXPECT_EQ(vat, platform::Currency::FromDouble(c.vat)) << c.taxable << " at " << c.rate;
    }
}

TEST(Currency, SumsOfManySmallAmountsAreExactToTheCent) {
    platform::Currency total;
    double doubles = 0;
    for (int i = 0; i < 100000; ++i) {
        total += platform::Currency::FromDouble(0.01);
        doubles += 0.01;
    }
    EXPECT_EQ(total, platform::Currency::FromCents(100000));
    EXPECT_NE(doubles, 1000.0);  // what the type is for

    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> cents(-1000000, 1000000);
    platform::Currency sum;
    std::int64_t exact = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::int64_t c = cents(random);
        sum += platform::Currency::FromDouble(static_cast<double>(c) / 100.0);
        exact += c;
    }
    EXPECT_EQ(sum, platform::Currency::FromCents(exact));
}

TEST(Currency, ConversionToDoubleAndBackIsExact) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> units(-9'000'000'000'000LL, 9'000'000'000'000LL);
    for (int i = 0; i < 100000; ++i) {
        const platform::Currency x = platform::Currency::FromUnits(units(random));
        ASSERT_EQ(platform::Currency::FromDouble(x.ToDouble()), x) << x.units();
    }
    for (const char* text : {"0.1", "1234.56", "-99999.99", "0.0001", "123456789.12"}) {
        const double value = std::stod(text);
        EXPECT_EQ(platform::Currency::FromDouble(value).ToDouble(), value) << text;
    }
}

TEST(Currency, DivisionAndRatesRoundToTheNearestTenThousandth) {
    EXPECT_EQ(platform::Currency::FromDouble(100).DividedBy(3).units(), 333333);
    EXPECT_EQ(platform::Currency::FromUnits(5).DividedBy(2).units(), 2);  // tie to even
    EXPECT_EQ(platform::Currency::FromUnits(7).DividedBy(2).units(), 4);
    EXPECT_EQ(platform::Currency::FromUnits(-7).DividedBy(2).units(), -4);
    EXPECT_EQ(platform::Currency::FromUnits(10).DividedBy(0).units(), 0);
    EXPECT_EQ(platform::Currency::FromDouble(1000).PercentOf(4.5),
              platform::Currency::FromDouble(45));
    EXPECT_EQ(platform::RoundHalfUpToCent(1.005), 1.01);
    EXPECT_EQ(platform::RoundHalfUpToCent(-0.125), -0.12);
}

// Every computation whose result the type cannot hold gives the out-of-range amount, counted
// by a watch, and every computation on that amount gives it again; the largest amounts the type
// holds stay amounts. No wrapped figure comes out of any of them.
TEST(Currency, AResultBeyondTheTypeIsOutOfRangeWatchedAndNeverAFigure) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const Currency top = Currency::FromUnits(kMax);
    const Currency bottom = Currency::FromUnits(-kMax);
    const Currency unit = Currency::FromUnits(1);
    const Currency out = Currency::OutOfRange();
    const struct {
        const char* what;
        std::function<Currency()> compute;
        bool outOfRange;
    } cases[] = {
        {"the largest amount", [&] { return bottom + top + top; }, false},
        {"one unit more", [&] { return top + unit; }, true},
        {"one unit below the smallest", [&] { return bottom - unit; }, true},
        {"a difference", [&] { return top - bottom; }, true},
        {"the smallest negated", [&] { return -bottom; }, false},
        {"a product", [&] { return Currency::FromUnits(kMax / 3 + 1).Times(3); }, true},
        {"a negative product", [&] { return top.Times(-1); }, false},
        {"cents", [&] { return Currency::FromCents(kMax / 100 + 1); }, true},
        {"a rounding up past the top", [&] { return top.RoundHalfUpToEuro(); }, true},
        {"a rounding to the cent at the top", [&] { return top.RoundHalfUpToCent(); }, false},
        {"a floor past the bottom", [&] { return bottom.FloorToCent(); }, true},
        {"the shown cent at the bottom", [&] { return bottom.RoundToShownCent(); }, false},
        {"a division of the smallest", [&] { return bottom.DividedBy(3); }, false},
        {"a division of the smallest by a negative", [&] { return bottom.DividedBy(-7); }, false},
        {"a rate", [&] { return top.PercentOf(200); }, true},
        {"a double beyond", [&] { return Currency::FromDouble(1e15); }, true},
        {"a double within", [&] { return Currency::FromDouble(-9e14); }, false},
        {"infinity", [&] { return Currency::FromDouble(std::numeric_limits<double>::infinity()); },
         true},
        {"a shown double beyond", [&] { return Currency::FromDoubleAsShown(-1e300); }, true},
        {"a sum with the out-of-range amount", [&] { return Currency() + out; }, true},
        {"its negation", [&] { return -out; }, true},
        {"its division", [&] { return out.DividedBy(-2); }, true},
        {"its rounding", [&] { return out.RoundHalfUpToEuro(); }, true},
        {"its product by 0", [&] { return out.Times(0); }, true},
        {"its double back", [&] { return Currency::FromDouble(out.ToDouble()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::AmountRangeWatch watch;
        const Currency result = c.compute();
        EXPECT_EQ(result.IsOutOfRange(), c.outOfRange);
        EXPECT_EQ(watch.Exceeded(), c.outOfRange);
        if (c.outOfRange) {
            EXPECT_EQ(platform::FormatAmount(result.ToDouble()),
                      QStringView(platform::kOutOfRangeText));
        }
    }
    EXPECT_EQ(platform::FormatAmount(Currency::FromDouble(-9e14).ToDouble()),
              "-900.000.000.000.000,00");
    // NaN, the value of a field a record lacks, stays 0.
    const platform::AmountRangeWatch watch;
    EXPECT_TRUE(Currency::FromDouble(std::nan("")).IsZero());
    EXPECT_EQ(platform::FormatAmount(std::nan("")), "0,00");
    EXPECT_FALSE(watch.Exceeded());
}

}  // namespace

// The operations against a model in 128-bit integers, where no step leaves the type: over the
// edges of the range (next to zero, the cent and euro steps, the largest and smallest amounts,
// and the smallest and largest divisors) each answers the model's figure, or the out-of-range
// amount exactly when the model's figure is beyond the type. A total is written exactly as the
// model's digits read.
namespace model {

__extension__ typedef __int128 Wide;
constexpr Wide kTop = std::numeric_limits<std::int64_t>::max();

// The model's answer as the type gives it: out of range beyond its figures.
Currency Held(Wide units) {
    return units > kTop || units < -kTop ? Currency::OutOfRange()
                                         : Currency::FromUnits(static_cast<std::int64_t>(units));
}
Wide Floor(Wide a, Wide b) {  // b > 0
    Wide q = a / b;
    if (a % b < 0) --q;
    return q;
}
Wide HalfEven(Wide a, Wide b) {  // a / b to the nearest, ties to even; b != 0
    if (b < 0) a = -a, b = -b;
    const Wide q = Floor(a, b);
    const Wide r = a - q * b;
    return 2 * r > b || (2 * r == b && q % 2 != 0) ? q + 1 : q;
}
Wide Truncate(Wide a, Wide b) { return a / b; }
Wide AwayFromZero(Wide a, Wide b) {  // half away from zero, b > 0
    return a < 0 ? -Floor(-a + b / 2, b) : Floor(a + b / 2, b);
}
// "###,###,##0.00" of whole cents.
QString Grouped(Wide cents) {
    const bool negative = cents < 0;
    if (negative) cents = -cents;
    QString digits;
    for (Wide rest = cents / 100; rest > 0 || digits.isEmpty(); rest /= 10)
        digits.prepend(QChar(u'0' + static_cast<int>(rest % 10)));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char('.'));
    const int fraction = static_cast<int>(cents % 100);
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') +
           QChar(u'0' + fraction / 10) + QChar(u'0' + fraction % 10);
}

}  // namespace model

TEST(Currency, EveryOperationAgreesWithA128BitModelAtTheEdges) {
    using model::Wide;
    const Wide top = model::kTop;
    std::vector<Wide> edges = {0, 1, 49, 50, 51, 99, 100, 101, 4999, 5000, 5001, 9999, 10000, 10001,
                               top, top - 1, top - 49, top - 50, top - 5000, top / 2, top / 2 + 1,
                               top / 3, top / 100, top / 10000, 3037000499LL, 3037000500LL,
                               99'999'999'999'999'900LL, 999'999'999'999'900LL};  // the largest total and amount
    const std::size_t positives = edges.size();
    for (std::size_t i = 0; i < positives; ++i) edges.push_back(-edges[i]);
    const std::vector<Wide> divisors = {1, -1, 2, -2, 3, 7, -10000, top, -top, -top - 1, top / 2,
                                        top / 2 + 1, -(top / 2) - 1};
    for (const Wide a : edges) {
        const Currency x = Currency::FromUnits(static_cast<std::int64_t>(a));
        SCOPED_TRACE(static_cast<long long>(a));
        EXPECT_EQ(-x, model::Held(-a));
        EXPECT_EQ(x.RoundHalfUpToCent(), model::Held(model::Floor(a + 50, 100) * 100));
        EXPECT_EQ(x.FloorToCent(), model::Held(model::Floor(a, 100) * 100));
        EXPECT_EQ(x.TruncateToCent(), model::Held(model::Truncate(a, 100) * 100));
        EXPECT_EQ(x.FloorToEuro(), model::Held(model::Floor(a, 10000) * 10000));
        EXPECT_EQ(x.RoundHalfUpToEuro(), model::Held(model::Floor(a + 5000, 10000) * 10000));
        const Wide shown = model::AwayFromZero(a, 100);
        EXPECT_EQ(x.RoundToShownCent(), model::Held(shown * 100));
        EXPECT_EQ(platform::FormatAmount(x), model::Held(shown * 100).IsOutOfRange()
                                                 ? QString::fromUtf16(platform::kOutOfRangeText)
                                                 : model::Grouped(shown));
        for (const Wide b : edges) {
            const Currency y = Currency::FromUnits(static_cast<std::int64_t>(b));
            EXPECT_EQ(x + y, model::Held(a + b)) << static_cast<long long>(b);
            EXPECT_EQ(x - y, model::Held(a - b)) << static_cast<long long>(b);
            EXPECT_EQ(x.Times(static_cast<std::int64_t>(b)), model::Held(a * b))
                << static_cast<long long>(b);
        }
        for (const Wide d : divisors) {
            EXPECT_EQ(x.DividedBy(static_cast<std::int64_t>(d)), model::Held(model::HalfEven(a, d)))
                << static_cast<long long>(d);
        }
    }
    // The widest figure the type writes, and the widest a field showing a total must fit.
    EXPECT_EQ(platform::FormatAmount(Currency::FromUnits(-model::kTop)),
              QString::fromUtf16(platform::kWidestAmountText));
}

TEST(Currency, ATotalIsWrittenFromItsOwnUnitsAtEverySize) {
    // Sixteen and more significant digits, which a double cannot hold to the cent.
    const struct {
        std::int64_t cents;
        const char* grouped;
        const char* plain;
    } cases[] = {
        {2999999999999997LL, "29.999.999.999.999,97", "29999999999999,97"},
        {-2999999999999997LL, "-29.999.999.999.999,97", "-29999999999999,97"},
        {20460000000655600LL, "204.600.000.006.556,00", "204600000006556,00"},
        {9999999999999999LL, "99.999.999.999.999,99", "99999999999999,99"},
        {1000000000000001LL, "10.000.000.000.000,01", "10000000000000,01"},
        {-1, "-0,01", "-0,01"},
        {0, "0,00", "0,00"},
    };
    for (const auto& c : cases) {
        const Currency amount = Currency::FromCents(c.cents);
        EXPECT_EQ(platform::FormatAmount(amount), QString::fromLatin1(c.grouped));
        EXPECT_EQ(platform::FormatPlainAmount(amount), QString::fromLatin1(c.plain));
        EXPECT_EQ(platform::FormatAmountOrEmpty(amount),
                  c.cents == 0 ? QString() : QString::fromLatin1(c.grouped));
    }
    EXPECT_EQ(platform::FormatAmount(Currency::OutOfRange()),
              QString::fromUtf16(platform::kOutOfRangeText));
}
