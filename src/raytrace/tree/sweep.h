// The cheapest plane along one axis, by the surface area heuristic: a child costs half the area of
// its box times the number of its polygons.
#pragma once

#include <cstdint>
#include <span>

#include "raytrace/box.h"

namespace kvtr {

struct KDTreeSplit {
    static constexpr int32_t kNone = -1;

    double cost = 0;
    float position = 0;
    int32_t axis = kNone;
    int32_t lowerCount = 0, upperCount = 0;  ///< A polygon that the plane cuts counts twice.
    bool planarUpper = true;                 ///< The side of the polygons that lie in the plane.
};

/// Where a node's polygons lie along an axis.
struct Events {
    std::span<float> starts, ends;  ///< One each for a polygon that extends along the axis.
    std::span<float> planar;        ///< One for a polygon that is normal to it.
};

/// For sorted events, at least one and none of them planar.
KDTreeSplit ownKDTreeSweep(const Events& events, const Box& box, int axis);

/// Up to here, counting the polygons on both sides of every plane is faster than sorting.
inline constexpr size_t kMaxUnsortedPolygons = 128;

/// The result of ownKDTreeSweep from events in any order, of at most kMaxUnsortedPolygons polygons.
KDTreeSplit sweepUnsorted(const Events& events, const Box& box, int axis);

/// For sorted events of which some are planar.
KDTreeSplit ownKDTreeSweepPlanar(const Events& events, const Box& box, int axis);

}  // namespace kvtr
