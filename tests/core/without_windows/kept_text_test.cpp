// A text kept from one copy to the next: each copy holds the bytes given, whatever their
// length and whatever the copy before held, and outlives the text it was copied from.
#include "core/kept_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// `size` bytes that differ from one place to the next, starting at `first`.
std::string Bytes(std::size_t size, char first) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(first + i % 50);
    return text;
}

TEST(KeptText, EachCopyHoldsTheBytesGivenAfterLongerAndShorterOnes) {
    core::KeptText kept;
    // Every length of the room within and past it, each after a longer and a shorter text.
    for (std::size_t size = 0; size <= 100; ++size) {
        for (const std::size_t before : {std::size_t{100}, std::size_t{0}, size + 1}) {
            kept.Assign(Bytes(before, 'a'));
            std::string text = Bytes(size, '0');
            const std::string_view copy = kept.Assign(text);
            text.assign(text.size(), '#');  // the copy outlives the text it came from
            EXPECT_EQ(copy, Bytes(size, '0')) << size << " after " << before;
            EXPECT_EQ(kept.view(), copy) << size << " after " << before;
        }
    }
}

}  // namespace
