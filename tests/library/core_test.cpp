/*
 * Checks the alignment and usable size of allocated blocks, and that the thread budget ignores
 * later OpenMP settings.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdlib>
#include <cstring>

#include "core/kvtcore.h"

namespace kvtr::test {
namespace {

TEST(Core, BlocksAreAlignedAndAsLargeAsAsked) {
    for (const int32_t bytes : {1, 63, 64, 1000, 1 << 20}) {
        void* const block = kvtMalloc(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
        std::memset(block, 1, bytes);
        kvtFree(block);
    }
    // Freeing null is allowed and has no effect.
    kvtFree(nullptr);
}

TEST(Core, ThreadBudgetIsFixedAtLoad) {
    const char* const setting = std::getenv("OMP_NUM_THREADS");
    const int atLoad = setting ? std::atoi(setting) : omp_get_max_threads();
    // A budget read afresh would now be one higher. The old setting is put back for the tests that
    // follow.
    omp_set_num_threads(atLoad + 1);
    EXPECT_EQ(ownGetNumThreads(), atLoad);
    omp_set_num_threads(atLoad);
}

}  // namespace
}  // namespace kvtr::test
