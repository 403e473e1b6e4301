// A stored amount read back into the money type: a whole-cent amount comes back as written
// at every size a total takes, so that a running total read, summed and written again keeps
// its cents.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/currency.h"

namespace {

using platform::Currency;

TEST(StoredCurrency, AWholeCentAmountComesBackAsWrittenAtEverySize) {
    const std::int64_t cents[] = {0,
                                  1,
                                  -1,
                                  12'34,
                                  9'999'999'999'999,       // the largest amount
                                  100'000'000'000'001,     // 10^12 euro and a cent
                                  879'609'302'220'801,     // just past 2^43 euro
                                  999'999'999'999'999,     // the largest total
                                  -999'999'999'999'999,
                                  2'000'000'000'000'001};  // twice beyond it
    for (const std::int64_t c : cents) {
        SCOPED_TRACE(c);
        const Currency amount = Currency::FromCents(c);
        EXPECT_EQ(Currency::FromStored(amount.ToDouble()), amount);
    }
}

TEST(StoredCurrency, FractionsOfACentAreKeptWhereADoubleHoldsThem) {
    EXPECT_EQ(Currency::FromStored(12.3456).units(), 123456);
    EXPECT_EQ(Currency::FromStored(-0.0050).units(), -50);
    EXPECT_EQ(Currency::FromStored(66.175).units(), 661750);
    EXPECT_TRUE(Currency::FromStored(1e300).IsOutOfRange());
}

// The running total as a record keeps it: read, add, write back as a double. Ninety of the
// widest amounts, then cents: read at the nearest ten-thousandth it drifts away from the sum
// of what was added; read as stored it equals it to the cent every time.
TEST(StoredCurrency, ARunningTotalKeptInADoubleEqualsItsSumToTheCent) {
    const Currency widest = Currency::FromCents(9'999'999'999'999);
    double stored = 0;
    Currency sum;
    const auto add = [&](Currency amount) {
        stored = (Currency::FromStored(stored) + amount).ToDouble();
        sum += amount;
        ASSERT_EQ(Currency::FromStored(stored), sum);
    };
    for (int i = 0; i < 90; ++i) add(widest);
    for (int i = 0; i < 300; ++i) add(Currency::FromCents(1));
    for (int i = 0; i < 90; ++i) add(-widest);
    EXPECT_EQ(sum, Currency::FromCents(300));
}

}  // namespace
