// The VAT of a receipts row and the split of a gross amount, against the figures worked by hand.
#include <gtest/gtest.h>

#include "receipts_payments/receipts_vat.h"

namespace {

using platform::Currency;
using receipts_payments::ComputeReceiptsRowVat;
using receipts_payments::SplitReceiptsGrossAmount;

TEST(ReceiptsVat, RowVatIsTheProductRoundedHalfUpToTheCent) {
    const struct {
        double taxable;
        double rate;
        std::int64_t vatCents;
    } cases[] = {
        {100.00, 22, 2200}, {10.05, 22, 221}, {0.25, 10, 3},   {0.02, 22, 0},
        {-10.05, 22, -221}, {1.15, 10, 12},   {122.00, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taxable << " at " << c.rate);
        EXPECT_EQ(ComputeReceiptsRowVat(c.taxable, c.rate), Currency::FromCents(c.vatCents));
    }
}

TEST(ReceiptsVat, GrossSplitAddsUpToTheGrossWithTheOneCentCorrection) {
    const struct {
        double gross;
        double rate;
        std::int64_t taxableCents;
        std::int64_t vatCents;
    } cases[] = {
        {122.00, 22, 10000, 2200},  // exact
        {100.00, 22, 8197, 1803},
        {100.01, 22, 8197, 1804},   // 81,98 + 18,04 would pass the gross by a cent
        {100.07, 22, 8202, 1805},   // one cent short: no correction
        {0.08, 22, 6, 2},
        {122.00, 10, 11091, 1109},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gross << " at " << c.rate);
        const receipts_payments::GrossSplit split = SplitReceiptsGrossAmount(c.gross, c.rate);
        EXPECT_EQ(split.taxable, Currency::FromCents(c.taxableCents));
        EXPECT_EQ(split.vat, Currency::FromCents(c.vatCents));
        EXPECT_EQ(split.taxable + split.vat, Currency::FromDouble(c.gross));
    }
}

}  // namespace
