// Memory freed by the process stays with it for the next use instead of going back to the
// system at once.
#include "platform/memory_reuse.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

TEST(MemoryReuse, BlocksFreedStayWithTheProcessAndServeTheNextOnes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the one these settings tune";
#endif
    KeepFreedMemoryForReuse();
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    // A report's worth of blocks, of a size the allocator would otherwise map each on its own
    // and unmap when freed.
    std::size_t mappedDuring = 0;
    const auto use = [&] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 64; ++i) blocks.push_back(std::make_unique<char[]>(256 * 1024));
        for (auto& block : blocks) block[0] = 1;
        mappedDuring = mallinfo2().hblkhd;
    };
    use();
    EXPECT_EQ(mappedDuring, mappedBefore) << "no block of a map of its own";
    const struct mallinfo2 afterFirst = mallinfo2();
    EXPECT_GE(afterFirst.fordblks, 64u * 256 * 1024) << "the freed blocks kept";
    use();
    EXPECT_EQ(mallinfo2().arena, afterFirst.arena) << "the second use served from them";
}

}  // namespace
}  // namespace platform
