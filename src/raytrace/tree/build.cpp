/*
 * Checks the arguments of a tree build, runs the simple or the SAH builder, and hands the finished
 * node block to the caller. The builders fill a local TreeBlock, whose nodes are released into the
 * output only on success.
 */
#include "raytrace/tree/build.h"

#include <numeric>

#include "raytrace/tree/sah_build.h"
#include "raytrace/tree_node.h"

namespace kvtr {
namespace {

constexpr uint32_t kMinMemoryLimitMB = 32;
constexpr uint32_t kMaxMemoryLimitMB = 4095;

/// The root lists every triangle, also where a compact leaf could hold them.
Status ownKDTreeBuildSimple(int32_t triangleCount, TreeBlock& tree) {
    // Four bytes for each triangle index, multiplied in 64 bits so that large counts do not
    // overflow.
    if (!tree.allocate(TreeBlock::kRootBytes, 4 * int64_t{triangleCount})) return StatusNoMemory;
    const std::span list(tree.lists, triangleCount);
    std::iota(list.begin(), list.end(), 0);
    writeListLeaf(tree.nodes.get(), list);
    return StatusOk;
}

Status buildTree(const CountedMesh& mesh, const KDTreeBuildContext& context, TreeBlock& tree) {
    const bool simple = context.algorithm == KDTreeBuildSimple;
    if (!simple && context.algorithm != KDTreeBuildSAH) return StatusBadAlgorithm;
    if (context.maxDepth > kMaxTreeDepth) return StatusBadParameter;
    // The simple build ignores quality and memory limit, so both are checked only after this
    // return.
    if (simple) return ownKDTreeBuildSimple(mesh.triangleCount, tree);

    if (context.quality < 0 || context.quality > 1) return StatusBadParameter;
    if (context.memoryLimitMB < kMinMemoryLimitMB) return StatusNoMemory;
    // The cap keeps the shift within 32 bits: 4095 << 20 is 4293918720, while 4096 << 20 would
    // wrap to 0.
    const uint32_t budgetBytes = min(context.memoryLimitMB, kMaxMemoryLimitMB) << 20;
    return ownKDTreeBuildSAH(mesh, {context.quality, int32_t(context.maxDepth)}, budgetBytes,
                             context.pBound, tree);
}

}  // namespace

Status ownKDTreeBuildAlloc(KDTreeNode** ppTree, const float* pVertices, const int32_t* pIndices,
                           int32_t vertexCount, int32_t triangleCount, int32_t* pTreeSize,
                           const KDTreeBuildContext* pBuildContext) {
    if (anyNull(ppTree, pVertices, pIndices, pTreeSize)) return StatusNullPointer;
    if (vertexCount < 0 || triangleCount < 0) return StatusBadSize;
    if (!pBuildContext) return StatusNullPointer;

    const CountedMesh mesh{{pVertices, pIndices}, vertexCount, triangleCount};
    TreeBlock tree;
    // On failure both outputs keep their previous values.
    if (const Status failure = buildTree(mesh, *pBuildContext, tree)) return failure;
    *ppTree = tree.nodes.release();
    *pTreeSize = tree.size;
    return StatusOk;
}

void ownKDTreeFree(KDTreeNode* pTree) {
    ownFree(pTree);
}

}  // namespace kvtr
