/*
 * Checks that bad element counts are refused before the allocator is called, and that a failed
 * allocation gives an empty block.
 */
#include "primitives/memory.h"

#include <gtest/gtest.h>

#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

TEST(Memory, CountsOutOfRangeNeverReachTheAllocator) {
    EXPECT_EQ(ownMalloc<float>(0), nullptr);
    EXPECT_EQ(ownMalloc<float>(-5), nullptr);
    // 2^29 floats take 2^31 bytes, one more than INT32_MAX.
    EXPECT_EQ(ownMalloc<float>(1 << 29), nullptr);
    EXPECT_EQ(ownMalloc<double>((1 << 29) + 1), nullptr);  // 8 bytes if the product wrapped
    EXPECT_EQ(ownMalloc<uint8_t>(int64_t{1} << 31), nullptr);
    EXPECT_EQ(core.allocations, 0);
}

TEST(Memory, BlocksHaveTheirSizeAndFailureIsPassedOn) {
    core.failingAllocation = 2;
    const Block<double> first = allocateBlock<double>(5);
    EXPECT_TRUE(first);
    EXPECT_FALSE(allocateBlock<double>(5));
    // Only the first block is live: 5 doubles of 8 bytes.
    EXPECT_EQ(core.liveBytes, 40);
}

}  // namespace
}  // namespace kvtr::test
