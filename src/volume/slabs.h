// How the volume operations share the planes that they write among threads.
#pragma once

#include <omp.h>

#include <cstdint>

#include "core/kvtcore.h"
#include "volume/checks.h"

namespace kvtr {

/// One thread's part of an operation.
struct Slab {
    int32_t first;  ///< Counted from the first plane of the region.
    int32_t depth;
    int32_t thread, teamSize;

    /// This thread's part of a work buffer that holds one share per thread of the budget.
    uint8_t* shareOf(uint8_t* buffer, int64_t bufferSize) const {
        return buffer + thread * bufferSize / teamSize;
    }
};

/// How a team shares a region's planes.
enum class SlabSplit {
    /// Equal slabs, and the last thread also takes the remainder. For an operation whose last bits
    /// depend on where a slab starts, this split is part of its result.
    RemainderLast,
    /// Slabs that differ by at most one plane: the first (depth mod team size) threads take one
    /// plane more. For operations whose results do not depend on the split.
    Balanced,
};

template <SlabSplit Split>
constexpr Slab slabOf(int32_t depth, int32_t thread, int32_t teamSize) {
    const int32_t each = depth / teamSize, extra = depth % teamSize;
    if constexpr (Split == SlabSplit::RemainderLast) {
        const int32_t first = thread * each;
        return {first, thread == teamSize - 1 ? depth - first : each, thread, teamSize};
    } else {
        const int32_t first = thread * each + (thread < extra ? thread : extra);
        return {first, each + (thread < extra ? 1 : 0), thread, teamSize};
    }
}

/// A region with a shorter side is not worth a team.
inline constexpr int32_t kMinParallelSide = 16;

/// Calls work(slab) for slabs that together cover the region's planes once, in parallel if the
/// region is large enough. No slab is empty.
template <SlabSplit Split, class Work>
void forEachSlab(VolumeSize region, const Work& work) {
    const int32_t budget = ownGetNumThreads();
    if (budget < 2 || shortestSide(region) < kMinParallelSide) {
        work(slabOf<Split>(region.depth, 0, 1));
        return;
    }
#pragma omp parallel num_threads(budget)
    {
        // The runtime may grant fewer threads than were asked for.
        const Slab slab = slabOf<Split>(region.depth, omp_get_thread_num(), omp_get_num_threads());
        if (slab.depth > 0) work(slab);
    }
}

}  // namespace kvtr
