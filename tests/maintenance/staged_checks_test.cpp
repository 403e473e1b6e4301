// The checks of a restore run beside its extraction: each archive made ready is checked once,
// on whichever thread takes it, and the answers come back by archive.
#include "maintenance/staged_checks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace maintenance {
namespace {

TEST(StagedChecksTest, EachReadyArchiveIsCheckedOnceAndAnsweredByItsIndex) {
    constexpr qsizetype kCount = 40;
    std::vector<std::atomic<int>> checked(kCount);
    StagedChecks checks(kCount, 8, [&](qsizetype i) {
        ++checked[static_cast<std::size_t>(i)];
        return static_cast<int>(i) * 10;
    });
    // Made ready out of order, one left out (an archive whose files did not all arrive).
    for (qsizetype i = kCount - 1; i >= 0; --i) {
        if (i != 7) checks.Ready(i);
    }
    const std::vector<int> answers = checks.Finish();
    ASSERT_EQ(answers.size(), std::size_t(kCount));
    for (qsizetype i = 0; i < kCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(answers[at], i == 7 ? StagedChecks::kNotChecked : int(i) * 10) << i;
        EXPECT_EQ(checked[at].load(), i == 7 ? 0 : 1) << i;
    }
}

// Without threads of its own (no descriptors to spare for them) every check runs on the
// caller's thread, in Finish.
TEST(StagedChecksTest, WithoutThreadsTheCallerChecksEachArchive) {
    const std::thread::id caller = std::this_thread::get_id();
    int elsewhere = 0;
    StagedChecks checks(10, 0, [&](qsizetype i) {
        if (std::this_thread::get_id() != caller) ++elsewhere;
        return static_cast<int>(i);
    });
    for (qsizetype i = 0; i < 10; ++i) checks.Ready(i);
    const std::vector<int> answers = checks.Finish();
    EXPECT_EQ(elsewhere, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(answers[static_cast<std::size_t>(i)], i);
}

TEST(StagedChecksTest, LeftWithoutFinishItWaitsForTheChecksRunningAndDropsTheRest) {
    std::atomic<int> running{0};
    {
        StagedChecks checks(100, 8, [&](qsizetype) {
            ++running;
            --running;
            return 0;
        });
        for (qsizetype i = 0; i < 100; ++i) checks.Ready(i);
    }  // an extraction that failed: the staging folder goes right after
    EXPECT_EQ(running.load(), 0);
}

}  // namespace
}  // namespace maintenance
