// Building and releasing a k-d tree.
#pragma once

#include "kvtr.h"

namespace kvtr {

Status ownKDTreeBuildAlloc(KDTreeNode** ppTree, const float* pVertices, const int32_t* pIndices,
                           int32_t vertexCount, int32_t triangleCount, int32_t* pTreeSize,
                           const KDTreeBuildContext* pBuildContext);

void ownKDTreeFree(KDTreeNode* pTree);

}  // namespace kvtr
