/*
 * Checks how a region is cut along z into slabs for the threads. splitOf sets the thread budget,
 * runs forEachSlab and gathers each slab's first plane and depth in a map, which the tests compare
 * with splits worked out by hand. The map sorts by first plane, so the order in which threads
 * finish doesn't matter.
 */
#include "volume/slabs.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

/// The depth of each slab by its first plane.
using Split = std::map<int32_t, int32_t>;

template <SlabSplit Policy = SlabSplit::RemainderLast>
Split splitOf(VolumeSize region, int32_t budget) {
    core.threadBudget = budget;
    Split split;
    std::mutex mutex;
    forEachSlab<Policy>(region, [&](Slab slab) {
        // Slabs may arrive from several threads at once. The emplace below fails if two of them
        // start at the same plane.
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(split.emplace(slab.first, slab.depth).second);
    });
    return split;
}

TEST(Slabs, LastThreadTakesTheRemainder) {
    EXPECT_EQ(splitOf({16, 16, 18}, 4), (Split{{0, 4}, {4, 4}, {8, 4}, {12, 6}}));
    EXPECT_EQ(splitOf({16, 16, 16}, 17), (Split{{0, 16}}));
}

/// Slabs of the given depths, one after the other.
Split slabsOf(const std::vector<int32_t>& depths) {
    Split split;
    int32_t first = 0;
    for (int32_t depth : depths) first += (split[first] = depth);
    return split;
}

TEST(Slabs, BalancedSlabsDifferByAtMostOnePlane) {
    constexpr auto kBalanced = SlabSplit::Balanced;
    EXPECT_EQ(splitOf<kBalanced>({16, 16, 18}, 4), slabsOf({5, 5, 4, 4}));
    EXPECT_EQ(splitOf<kBalanced>({16, 16, 20}, 4), slabsOf({5, 5, 5, 5}));
    EXPECT_EQ(splitOf<kBalanced>({16, 16, 17}, 20), slabsOf(std::vector<int32_t>(17, 1)));
    // 164 = 15 * 10 + 14, so fourteen slabs get an extra plane and the last keeps 10.
    EXPECT_EQ(splitOf<kBalanced>({16, 16, 164}, 15),
              slabsOf({11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 10}));
}

TEST(Slabs, SmallRegionsStayWhole) {
    for (const VolumeSize region : {VolumeSize{15, 16, 16}, {16, 15, 16}, {16, 16, 15}}) {
        EXPECT_EQ(splitOf(region, 4), (Split{{0, region.depth}}));
    }
}

TEST(Slabs, SplitFollowsTheTeamThatIsGranted) {
    const int levels = omp_get_max_active_levels();
    // With no active levels OpenMP grants one thread, whatever the budget. The setting outlives
    // the test, so it is put back.
    omp_set_max_active_levels(0);
    EXPECT_EQ(splitOf({16, 16, 18}, 4), (Split{{0, 18}}));
    omp_set_max_active_levels(levels);
}

}  // namespace
}  // namespace kvtr::test
