// A core that does as it is told and keeps accounts, linked in place of the real one.
#pragma once

#include <cstdint>

#include "core/kvtcore.h"
#include "primitives/cpu_variant.h"

namespace kvtr::test {

struct ScriptedCore {
    uint64_t features = kFeatureSsse3;
    int32_t threadBudget = 1;
    int64_t failingAllocation = 0;  ///< The value of `allocations` at which one fails; 0 for none.

    int64_t allocations = 0;  ///< Calls of kvtMalloc, failed ones included.
    int64_t liveBytes = 0;
    int64_t peakBytes = 0;
};

/// Every test starts with a fresh one, and fails if it ends with live bytes.
extern ScriptedCore core;

inline constexpr CpuVariant kBothBuilds[] = {CpuVariant::Ssse3, CpuVariant::LowPower};

/// Loads the library anew, on a processor for which it chooses `variant`.
void chooseBuild(CpuVariant variant);

}  // namespace kvtr::test
