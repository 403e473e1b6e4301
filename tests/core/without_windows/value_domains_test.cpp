// The number domains of the value table at their edges: the largest value is taken exactly,
// one cent beyond is not, whether the value comes as the money type computed it or as a
// stored double; and what a field needs to type and show a domain's widest value.
#include "core/value_domains.h"

#include <gtest/gtest.h>

#include "platform/currency.h"

namespace {

using core::Domain;
using platform::Currency;

TEST(ValueDomains, TheLargestValueIsInItsDomainAndOneCentMoreIsNot) {
    const struct {
        Domain domain;
        std::int64_t largestCents;
        bool isSigned;
    } cases[] = {
        {Domain::Amount, 9'999'999'999'999, true},
        {Domain::Total, 999'999'999'999'999, true},
        {Domain::VatRate, 99'00, false},
        {Domain::Percent, 100'00, false},
        {Domain::PercentChange, 100'00, true},
        {Domain::MinimumVatDebit, 999'99, false},
        {Domain::WholeEuros, 999'999'999'00, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.domain));
        const Currency largest = Currency::FromCents(c.largestCents);
        EXPECT_EQ(core::LargestValue(c.domain), largest);
        const Currency beyond = largest + Currency::FromCents(1);
        const Currency smallest = c.isSigned ? -largest : Currency();
        const Currency below = smallest - Currency::FromCents(1);
        for (const Currency in : {largest, smallest}) {
            EXPECT_TRUE(core::InDomain(c.domain, in));
            EXPECT_TRUE(core::InDomain(c.domain, in.ToDouble()));
        }
        for (const Currency out : {beyond, below}) {
            EXPECT_FALSE(core::InDomain(c.domain, out));
            EXPECT_FALSE(core::InDomain(c.domain, out.ToDouble()));
        }
    }
    EXPECT_FALSE(core::InDomain(Domain::Total, Currency::OutOfRange()));
    // Whole euros take no cents; the others take them.
    EXPECT_FALSE(core::InDomain(Domain::WholeEuros, 12.5));
    EXPECT_TRUE(core::InDomain(Domain::MinimumVatDebit, 25.82));
    // The doubles of the largest amount and total are the stored doubles of their cents.
    static_assert(core::kLargestAmount == 99'999'999'999.99);
    static_assert(core::kLargestTotal == 9'999'999'999'999.99);
    EXPECT_EQ(Currency::FromStored(core::kLargestAmount), core::LargestValue(Domain::Amount));
    EXPECT_EQ(Currency::FromStored(core::kLargestTotal), core::LargestValue(Domain::Total));
}

TEST(ValueDomains, WhatAFieldNeedsToTypeAndShowADomain) {
    EXPECT_EQ(core::TypedLength(Domain::Amount), 15);  // "-99999999999,99"
    EXPECT_EQ(core::TypedLength(Domain::Total), 17);   // "-9999999999999,99"
    EXPECT_EQ(core::TypedLength(Domain::Percent), 6);  // "100,00"
    EXPECT_EQ(core::TypedLength(Domain::MinimumVatDebit), 6);  // "999,99"
    EXPECT_EQ(core::TypedLength(Domain::WholeEuros), 10);  // "-999999999"
    EXPECT_EQ(core::WidestShownValue(Domain::Amount), "-99.999.999.999,99");
    EXPECT_EQ(core::WidestShownValue(Domain::Total), "-9.999.999.999.999,99");
    EXPECT_EQ(core::WidestShownValue(Domain::VatRate), "99,00");
    EXPECT_EQ(core::WidestShownValue(Domain::MinimumVatDebit), "999,99");
    EXPECT_EQ(core::WidestShownValue(Domain::WholeEuros), "-999999999");
    EXPECT_EQ(core::WidestMoneyText().size(), QStringLiteral("-922.337.203.685.477,58").size());
}

}  // namespace
