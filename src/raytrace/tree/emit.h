// The tree as the SAH build grows it, and the block that the caller receives.
#pragma once

#include <bit>
#include <span>

#include "kvtr.h"
#include "primitives/memory.h"

namespace kvtr {

struct KDTreeBuildNode {
    static constexpr int32_t kLeaf = 3;

    int32_t kind;       ///< The split axis, or kLeaf.
    uint32_t value;     ///< The bits of the split coordinate, or the number of triangles.
    const void* pData;  ///< The two children, lower side first, or the triangle numbers.

    static KDTreeBuildNode interior(int axis, float position, const KDTreeBuildNode* children) {
        return {axis, std::bit_cast<uint32_t>(position), children};
    }
    static KDTreeBuildNode leaf(std::span<const int32_t> triangles = {}) {
        return {kLeaf, uint32_t(triangles.size()), triangles.data()};
    }

    bool isLeaf() const { return kind == kLeaf; }
    float position() const { return std::bit_cast<float>(value); }
    const KDTreeBuildNode& child(int side) const {
        return static_cast<const KDTreeBuildNode*>(pData)[side];
    }
    std::span<const int32_t> triangles() const {
        return {static_cast<const int32_t*>(pData), value};
    }
};

struct TreeBlock {
    /// The root and the zeros that keep every pair of children within 16 aligned bytes.
    static constexpr int64_t kRootBytes = 2 * sizeof(KDTreeNode);

    Block<KDTreeNode> nodes;
    int32_t* lists = nullptr;  ///< Where the nodes end.
    int32_t size = 0;          ///< In bytes.

    /// `nodeBytes` includes kRootBytes. Writes only the zeros after the root.
    [[nodiscard]] bool allocate(int64_t nodeBytes, int64_t listBytes);
};

/// Writes a finished tree into a block of its own. StatusNoMemory is the only failure.
Status ownKDTreeEmit(const KDTreeBuildNode& root, TreeBlock& tree);

}  // namespace kvtr
