// The build by the surface area heuristic (SAH).
#pragma once

#include "raytrace/mesh.h"
#include "raytrace/tree/subdivide.h"

namespace kvtr {

/// Never holds more than `budgetBytes` besides the tree, and nothing after a failure. `pBound` may
/// be null.
Status ownKDTreeBuildSAH(const CountedMesh& mesh, SplitLimits limits, uint32_t budgetBytes,
                         const BoundBox* pBound, TreeBlock& tree);

}  // namespace kvtr
