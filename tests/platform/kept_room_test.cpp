#include "platform/kept_room.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A list dropped keeps its room for the next list of its kind, not another kind's, while the
// thread's kept room stays within its bound; beyond it the list is let go.
TEST(KeptRoom, AListsRoomIsTakenByTheNextOfItsKindWithinTheBound) {
    const std::size_t before = platform::KeptBytes();
    std::vector<int> numbers;
    numbers.reserve(1000);
    numbers.push_back(7);
    platform::KeepRoomOf(numbers);
    EXPECT_EQ(numbers.capacity(), 0u);
    EXPECT_EQ(platform::KeptBytes(), before + 1000 * sizeof(int));

    EXPECT_EQ(platform::TakeKept<std::vector<double>>().capacity(), 0u) << "another kind";
    const std::vector<int> taken = platform::TakeKept<std::vector<int>>();
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.capacity(), 1000u);
    EXPECT_EQ(platform::KeptBytes(), before);

    std::vector<char> large;
    large.reserve(platform::kKeptBytes - before + 1);  // room reserved, never touched
    platform::KeepRoomOf(large);
    EXPECT_EQ(large.capacity(), 0u);
    EXPECT_EQ(platform::KeptBytes(), before) << "beyond the bound the list is let go";
    EXPECT_EQ(platform::TakeKept<std::vector<char>>().capacity(), 0u);
}

TEST(KeptRoom, ReleasingLetsGoOfTheListsOfEveryKind) {
    std::vector<int> numbers(100);
    std::vector<double> amounts(100);
    platform::KeepRoomOf(numbers);
    platform::KeepRoomOf(amounts);
    ASSERT_GE(platform::KeptBytes(), 100 * (sizeof(int) + sizeof(double)));
    platform::ReleaseKeptRoom();
    EXPECT_EQ(platform::KeptBytes(), 0u);
    EXPECT_EQ(platform::TakeKept<std::vector<int>>().capacity(), 0u);
    EXPECT_EQ(platform::TakeKept<std::vector<double>>().capacity(), 0u);
}

}  // namespace
