// Whether and where to split one node.
#pragma once

#include "primitives/memory.h"
#include "raytrace/tree/polygon.h"
#include "raytrace/tree/sweep.h"

namespace kvtr {

/// Room for the events of one axis: one float in each array for every triangle of the mesh.
struct EventArrays {
    Block<float> starts, ends, planar, scratch;
};

struct SplitSearch {
    std::span<const KDTreePolygon> polygons;  ///< At least one.
    Box box;
    float qualityFactor;  ///< The gain that a split must bring, in units of one polygon's cost.
    const EventArrays* eventArrays;  ///< One set for each axis.
};

/// From this many polygons on, a team of threads pays for itself.
inline constexpr size_t kMinThreadedPolygons = 76;

/// The cheapest split, or one with the axis kNone if the node is better left a leaf.
KDTreeSplit ownKDTreeFindSplitSerial(const SplitSearch& search);

/// The same result, from one thread for each axis that is searched, whatever the thread budget.
KDTreeSplit localFindBestSplitSortSearch_MT(const SplitSearch& search);

}  // namespace kvtr
