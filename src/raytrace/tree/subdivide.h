// Growing the tree from its root's polygons.
#pragma once

#include "raytrace/tree/builder.h"

namespace kvtr {

/// When a node stays a leaf.
struct SplitLimits {
    float quality;
    int32_t maxDepth;  ///< At most kMaxTreeDepth.
};

/// Makes `root` the tree over at least one polygon inside `box`. The polygons are used up, and
/// their list serves as working space. After a failure the tree must not be read.
Status ownKDTreeSubdivide(KDTreeBuilder& builder, KDTreeBuildNode& root,
                          std::span<KDTreePolygon> polygons, const Box& box, SplitLimits limits);

}  // namespace kvtr
