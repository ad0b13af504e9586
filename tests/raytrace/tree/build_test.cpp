// The build's refusals, its use of memory and the bytes of its block.

#include <cfloat>
#include <cstring>

#include "built_tree.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

using Words = std::vector<int32_t>;

// A quality of -1 would be refused in a SAH build. That this context is accepted shows that the
// simple build does not check it.
constexpr KDTreeBuildContext kSimple{KDTreeBuildSimple, 50, -1, 0, nullptr};

// Each call has the fault it is refused for and often a later one too, which fixes the order: the
// four pointers, then the counts, then the context pointer.
TEST(TreeBuild, PointersAndCountsAreCheckedInOrder) {
    KDTreeNode* tree = nullptr;
    int32_t size = -1;
    const float v[3] = {};
    const int32_t i[4] = {};
    EXPECT_EQ(kvtrKDTreeBuildAlloc(nullptr, v, i, -1, 1, &size, &kSimple), StatusNullPointer);
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, nullptr, i, -1, 1, &size, &kSimple), StatusNullPointer);
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, nullptr, -1, 1, &size, &kSimple), StatusNullPointer);
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, i, -1, 1, nullptr, &kSimple), StatusNullPointer);
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, i, -1, 1, &size, nullptr), StatusBadSize);
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, i, 1, -1, &size, nullptr), StatusBadSize);
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, i, 1, 1, &size, nullptr), StatusNullPointer);
    // A list of INT32_MAX triangles takes more than 8 GB, which an int32_t size cannot express.
    // The refusal comes before any allocation, as the count below shows.
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, i, 1, INT32_MAX, &size, &kSimple), StatusNoMemory);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(core.allocations, 0);

    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, v, i, 1, 1, &size, &kSimple), StatusOk);
    kvtrKDTreeFree(tree);
    kvtrKDTreeFree(nullptr);
}

TEST(TreeBuild, TheContextIsCheckedInOrder) {
    // The first case is wrong in algorithm, depth and quality, and the algorithm is reported.
    // Depth 50 is the largest accepted here. A NaN quality passes, being neither below 0 nor above
    // 1, and 4096 MB is a valid limit although its 2^32 bytes no longer fit in 32 bits.
    const std::pair<KDTreeBuildContext, Status> cases[] = {
        {{0, 51, 2, 0, nullptr}, StatusBadAlgorithm},
        {{KDTreeBuildSimple, 51, 0, 0, nullptr}, StatusBadParameter},
        {sah(UINT32_MAX, 1, nullptr, 0), StatusBadParameter},
        {sah(50, -0.01f, nullptr, 0), StatusBadParameter},
        {sah(50, 1.01f, nullptr, 0), StatusBadParameter},
        {sah(50, 1, nullptr, 31), StatusNoMemory},
        {sah(50, 1, nullptr, 32), StatusNoMemory},
        {sah(50, 1, nullptr, 80), StatusPoolExhausted},
        {sah(50, -0.0f, nullptr, 81), StatusOk},
        {sah(50, kNaN, nullptr, 4096), StatusOk},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuiltTree(triangleSoup(1), c.first).status, c.second) << &c - cases;
    }
}

TEST(TreeBuild, UnsoundTrianglesAreRefusedAfterTheNeedCheck) {
    std::vector<TestMesh> meshes(4, triangleSoup(10));
    // Word 38 is the third corner of triangle 9, as 38 = 4 * 9 + 2, and 30 is one past the last
    // vertex. Coordinate 89 is the z of vertex 29.
    meshes[0].indices[38] = 30;
    meshes[1].indices[0] = -1;
    meshes[2].vertices[89] = kNaN;
    meshes[3].vertices[4] = -kInfinity;
    for (const TestMesh& mesh : meshes) {
        // One megabyte separates the two refusals: at 32 the need check answers before the mesh is
        // judged, and at 33 the bad index or coordinate is found.
        EXPECT_EQ(BuiltTree(mesh, sah(30, 1, nullptr, 32)).status, StatusNoMemory);
        EXPECT_EQ(BuiltTree(mesh, sah(30, 1, nullptr, 33)).status, StatusBadParameter);
    }
    EXPECT_EQ(core.allocations, 0);
}

TEST(TreeBuild, OddVerticesAndBoxesEndWithATree) {
    for (const float odd : {kNaN, kInfinity, FLT_MAX, -FLT_MAX, 1e20f}) {
        SCOPED_TRACE(odd);
        TestMesh mesh = triangleSoup(100);
        // With -FLT_MAX the box is inverted, and with FLT_MAX its height overflows a float to
        // infinity.
        const BoundBox box{-1, -odd, -1, odd, odd, 1};
        EXPECT_EQ(BuiltTree(mesh, sah(50, 1, &box)).status, StatusOk);
        const int32_t vertex = mesh.addVertex({odd, -odd, odd});
        // A vertex that is not finite stays unconnected, since a triangle that names one is
        // refused. Unnamed, it must not stop the build.
        if (std::isfinite(odd)) mesh.connect(0, vertex, mesh.addVertex({-odd, 0, odd}));
        EXPECT_EQ(BuiltTree(mesh, sah(50)).status, StatusOk);
    }
}

TEST(TreeBuild, ReadsOfTheMeshDependOnTheBuildAndTheBox) {
    // The simple build reads neither array: both lie on an inaccessible page.
    KDTreeNode* tree = nullptr;
    int32_t size = 0;
    EXPECT_EQ(kvtrKDTreeBuildAlloc(&tree, Fenced<float>(0).data(), Fenced<int32_t>(0).data(), 30,
                                   10, &size, &kSimple),
              StatusOk);
    kvtrKDTreeFree(tree);

    // A vertex that no triangle names widens the scene when there is no box. With a box it is not
    // read, which the sanitizers see.
    const TestMesh mesh = triangleSoup(100);
    TestMesh wider = mesh;
    wider.addVertex({50, 50, 50});
    EXPECT_NE(BuiltTree(wider, sah()).words(), BuiltTree(mesh, sah()).words());

    const BoundBox box{-1, -1, -1, 1, 1, 1};
    const KDTreeBuildContext boxed = sah(30, 1, &box);
    const size_t namedBytes = mesh.vertices.size() * sizeof(float);
    FencedBytes vertices(namedBytes + 3 * sizeof(float), {});
    std::memcpy(vertices.data(), mesh.vertices.data(), namedBytes);
    // The vertex count passed below includes this forbidden vertex, so the build is told of it but
    // must not touch it.
    vertices.forbid(namedBytes, 3 * sizeof(float));
    ASSERT_EQ(kvtrKDTreeBuildAlloc(&tree, reinterpret_cast<const float*>(vertices.data()),
                                   Fenced(mesh.indices).data(), mesh.vertexCount() + 1,
                                   mesh.triangleCount(), &size, &boxed),
              StatusOk);
    // Takes ownership before the next assertion, which would otherwise leave the test without
    // freeing the tree.
    const Block<KDTreeNode> unread(tree);
    const BuiltTree expected(mesh, boxed);
    ASSERT_EQ(size, expected.size);
    EXPECT_EQ(std::memcmp(unread.get(), expected.nodes.get(), size), 0);
}

TEST(TreeBuild, EveryFailedAllocationIsReportedAndLeavesNothing) {
    const TestMesh mesh = triangleSoup(20);
    for (const auto& [context, allocations] : {std::pair{kSimple, 1}, {sah(), 22}}) {
        // The extra round makes the count exact. With 22 allocations, failing number 22 must be
        // reported and failing number 23 must never happen.
        for (int n = 1; n <= allocations + 1; ++n) {
            core = {.failingAllocation = n};
            EXPECT_EQ(BuiltTree(mesh, context).status,
                      n <= allocations ? StatusNoMemory : StatusOk);
            // The BuiltTree above was a temporary and is gone by now, so nothing may be live even
            // after the successful round.
            ASSERT_EQ(core.liveBytes, 0) << n;
        }
    }
}

TEST(TreeBuild, NoBudgetIsExceeded) {
    // The need check counts a vertex at a quarter of what is then set aside for it.
    TestMesh mesh = triangleSoup(20);
    // The added vertices are zeros that no triangle names. They raise the memory use without
    // changing the triangles.
    mesh.vertices.resize(3 * 400'000);
    for (const uint32_t limit : {37, 48, 49, 65, 96, 97}) {
        core = {};
        const BuiltTree tree(mesh, sah(30, 1, nullptr, limit));
        // Every limit passes the need check, as a refusal there would be StatusNoMemory. The
        // smaller ones run out during the build, and still the peak may not pass the limit, which
        // for 37 is 38,797,312 bytes.
        EXPECT_EQ(tree.status, limit < 97 ? StatusPoolExhausted : StatusOk) << limit;
        EXPECT_LE(core.peakBytes, int64_t{limit} << 20);
    }
}

TEST(TreeBuild, TheSimpleBuildListsEveryTriangle) {
    // The first word is the leaf's byte offset minus that of its list, here 0 - 16, the second is
    // the number of triangles, and the list follows the four words of the node.
    EXPECT_EQ(BuiltTree(triangleSoup(3), kSimple).words(), (Words{-16, 3, 0, 0, 0, 1, 2}));
}

TEST(TreeBuild, NothingToHoldGivesOneEmptyLeaf) {
    const Words empty{-16, 0, 0, 0};
    const BoundBox elsewhere{5, 5, 5, 6, 6, 6};
    EXPECT_EQ(BuiltTree({}, kSimple).words(), empty);
    EXPECT_EQ(BuiltTree({}, sah()).words(), empty);
    // The box lies away from the whole soup, so the result equals that of an empty mesh. The
    // offset stays -16 although no list follows.
    EXPECT_EQ(BuiltTree(triangleSoup(9), sah(30, 1, &elsewhere, 49)).words(), empty);
}

TEST(TreeBuild, NodesAndListsAreLaidOutInPreOrder) {
    // Four triangles in x = [0, 1] and one in x = [3, 4], each as high and deep as the scene.
    TestMesh mesh;
    for (const float x : {0.0f, 0.0f, 3.0f, 0.0f, 0.0f}) {
        mesh.addTriangle({x, 0, 0}, {x + 1, 1, 0}, {x + 1, 0, 1});
    }
    const auto bits = [](float position) { return int32_t(bitsOf(position)); };
    const BuiltTree tree(mesh, sah(2));
    const Words words = tree.words();
    // Three nodes of four words and a list of four.
    ASSERT_EQ(words.size(), 16u);
    // The root cuts at x = 1, and its first word is the distance in bytes to its two children,
    // which lie side by side.
    EXPECT_EQ(Words(&words[0], &words[4]), (Words{16, bits(1), 0, 0}));
    EXPECT_EQ(Words(&words[4], &words[8]), (Words{16 - 48, 4, 8, bits(3)}));
    // This leaf's list would begin at byte 64, the end of the block. Triangle 2 is alone here and
    // has no word in the list, which holds just the four of the other leaf.
    EXPECT_EQ(Words(&words[8], &words[12]), (Words{32 - 64, 0, INT32_MIN + 2, INT32_MIN + 1}));
    // Iterators are used because &words[16] would index past the end.
    EXPECT_EQ(Words(words.begin() + 12, words.end()), (Words{0, 1, 3, 4}));
}

TEST(TreeBuild, TheBoxKeepsWhatLiesInAFaceAndDropsWhatOnlyTouchesIt) {
    TestMesh mesh;
    mesh.addTriangle({1, 0, 0}, {1, 1, 0}, {1, 0, 1});           // In a face.
    mesh.addTriangle({1, 0, 0}, {1, 1, 0}, {2, 0, 1});           // One edge touches.
    mesh.addTriangle({-9, -9, 0.5f}, {9, -9, 0.5f}, {0, 9, 0});  // Every corner is outside.
    mesh.addTriangle({3, 0, 0}, {0, 3, 0}, {3, 3, 1});           // Only its own box overlaps.
    const BoundBox box{0, 0, 0, 1, 1, 1};
    // Depth 0 keeps the root a leaf, so its list is the whole result. Triangle 3 is dropped
    // because x + y is at least 3 on it and at most 2 in the box. The order 2, 0 is part of the
    // expectation.
    EXPECT_EQ(trianglesOf(BuiltTree(mesh, sah(0, 1, &box)).nodes.get()), (Words{2, 0}));
}

}  // namespace
}  // namespace kvtr::test
