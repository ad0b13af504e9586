// Calling the build, and looking at what it returns.
#pragma once

#include <gtest/gtest.h>

#include "primitives/memory.h"
#include "raytrace/tree_node.h"
#include "support/fenced.h"
#include "support/meshes.h"

namespace kvtr::test {

inline KDTreeBuildContext sah(uint32_t maxDepth = 30, float quality = 1,
                              const BoundBox* pBound = nullptr, uint32_t memoryLimitMB = 128) {
    // The limit and the box are swapped against the parameters. The context keeps only the
    // pointer, so the box must outlive the build.
    return {KDTreeBuildSAH, maxDepth, quality, memoryLimitMB, pBound};
}

/// The outcome of a build. Checks that a failure leaves both outputs alone.
struct BuiltTree {
    Status status;
    Block<KDTreeNode> nodes;
    int32_t size = -1;

    BuiltTree(const TestMesh& mesh, const KDTreeBuildContext& context) {
        // A real address instead of null, so that a failed build which sets the output to null is
        // noticed too.
        KDTreeNode untouched, *tree = &untouched;
        status =
            kvtrKDTreeBuildAlloc(&tree, Fenced(mesh.vertices).data(), Fenced(mesh.indices).data(),
                                 mesh.vertexCount(), mesh.triangleCount(), &size, &context);
        if (status == StatusOk) {
            nodes.reset(tree);
        } else {
            EXPECT_EQ(tree, &untouched);
            EXPECT_EQ(size, -1);
        }
    }

    std::vector<int32_t> words() const {
        if (!nodes) return {};
        std::vector<int32_t> result(size / 4);
        std::memcpy(result.data(), nodes.get(), size);
        return result;
    }
};

inline std::vector<int32_t> trianglesOf(const KDTreeNode* leaf) {
    CompactTriangles unpacked;
    const auto triangles = leafTriangles(leaf, unpacked);
    // Copied while `unpacked` is still alive, since the range may refer to it.
    return {triangles.begin(), triangles.end()};
}

}  // namespace kvtr::test
