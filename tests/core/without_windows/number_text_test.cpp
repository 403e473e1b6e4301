// The text of a number as a VAT row keeps its rate and the status check shows its numbers.
#include <gtest/gtest.h>

#include "core/value_domains.h"

namespace {

TEST(NumberText, ANumberNotNegativeHasOneLeadingBlank) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{17, " 17"}, {0, " 0"}, {-4, "-4"}, {22, " 22"}};
    for (const auto& c : cases) EXPECT_EQ(core::NumberText(c.value), c.text) << c.value;
}

}  // namespace
