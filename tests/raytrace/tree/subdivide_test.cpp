// Whole trees: every piece of a triangle is in the leaves that it passes through, and in no others.

#include <numeric>

#include "built_tree.h"
#include "raytrace/box.h"

namespace kvtr::test {
namespace {

using Point = Vec3<double>;

/// Whether a triangle meets a box that is widened by `margin`: no axis separates them.
bool meets(const TriangleFrame& triangle, const Box& box, double margin) {
    const Point centre = (Point(box.low) + Point(box.high)) / 2;
    // Half the box on each axis, grown by the margin or shrunk when it is negative.
    const Point reach = Point(box.high) - centre + Point(margin, margin, margin);
    const auto separates = [&](const Point& d) {
        const double c = dot(triangle.c - centre, d);
        const auto [low, high] = std::minmax({c, c + dot(triangle.e1, d), c + dot(triangle.e2, d)});
        const double radius = dot(reach, Point(abs(d[0]), abs(d[1]), abs(d[2])));
        // Touching counts as meeting. A zero axis, from parallel edges or a triangle without area,
        // gives 0 > 0 and separates nothing.
        return low > radius || high < -radius;
    };
    // Thirteen axes decide the matter for a box and a triangle: three box axes, their nine cross
    // products with the edges, and the triangle's normal.
    for (const Point& axis : {Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 1)}) {
        if (separates(axis)) return false;
        for (const Point& edge : {triangle.e1, triangle.e2, triangle.e1 - triangle.e2}) {
            if (separates(cross(axis, edge))) return false;
        }
    }
    return !separates(triangle.normal());
}

/// Checks a subtree against the triangles that reach well into its parent. Returns its depth.
int checkSubtree(const Mesh& mesh, const KDTreeNode* node, const Box& box,
                 std::vector<int32_t> inside) {
    constexpr double kMargin = 1e-5;
    const Vec3<float> extents = box.extents();
    // A box thinner than twice the margin has nothing left once shrunk, so no triangle is required
    // in it.
    const bool thin = std::min({extents[0], extents[1], extents[2]}) < float(2 * kMargin);
    // Filtering step by step loses nothing, as a shrunk child lies within its shrunk parent.
    // `inside` is a copy, so the two children do not disturb each other.
    std::erase_if(inside, [&](int32_t t) { return thin || !meets(mesh.frame(t), box, -kMargin); });
    if (isLeaf(node)) {
        const auto listed = trianglesOf(node);
        // The two loops leave a band: a triangle within the margin of a face may be listed or not.
        // One that reaches deeper must be listed exactly once, and one farther away not at all.
        for (const int32_t t : inside) EXPECT_EQ(std::ranges::count(listed, t), 1) << t;
        for (const int32_t t : listed) EXPECT_TRUE(meets(mesh.frame(t), box, kMargin)) << t;
        return 0;
    }
    Box lower = box, upper = box;
    // Both children get the cut as a face, so together they fill the parent without a gap.
    lower.high[splitAxis(node)] = upper.low[splitAxis(node)] = splitPosition(node);
    return 1 + std::max(checkSubtree(mesh, childrenOf(node), lower, inside),
                        checkSubtree(mesh, childrenOf(node) + 1, upper, inside));
}

int checkedDepth(const TestMesh& mesh, const KDTreeBuildContext& context) {
    const BuiltTree tree(mesh, context);
    EXPECT_EQ(tree.status, StatusOk);
    if (!tree.nodes) return -1;
    std::vector<int32_t> all(mesh.triangleCount());
    std::iota(all.begin(), all.end(), 0);
    // Must be the box the build starts from, or the leaf boxes derived from the cuts would be
    // wrong.
    const Box box = context.pBound ? Box::of(*context.pBound)
                                   : Box::around(mesh.vertices.data(), mesh.vertexCount());
    return checkSubtree(mesh.view(), tree.nodes.get(), box, all);
}

TEST(Subdivision, LeavesHoldExactlyTheTrianglesThatMeetThem) {
    const BoundBox part{-0.75f, -2, -0.3f, 0.5f, 0.8f, 2};
    for (const TestMesh& mesh : {curvedMesh(1000), triangleSoup(400), boxScene(40)}) {
        EXPECT_GT(checkedDepth(mesh, sah(50)), 10);
        // The depth limit is reached exactly, with a box that cuts through the scene.
        EXPECT_EQ(checkedDepth(mesh, sah(8, 0.5f, &part)), 8);
    }
}

TEST(Subdivision, QualityZeroLeavesFiveTrianglesTogether) {
    EXPECT_EQ(checkedDepth(triangleSoup(5), sah(50, 0)), 0);
    EXPECT_GT(checkedDepth(triangleSoup(5), sah(50, 1)), 0);
}

TEST(Subdivision, ACrossingNeverOvershootsItsEdge) {
    // Next to 1 these values vanish in float rounding, so a computed crossing can easily land
    // beyond the end of an edge. Two triangles also have coinciding corners.
    const float e = 3.67394029e-16f, f = -4.89858741e-16f;
    TestMesh mesh;
    mesh.addTriangle({1, -1, 0}, {0, 0, 0}, {-1, e, -1});
    mesh.addTriangle({-1, 0, 0}, {0, -1, 0}, {0, 0, -1});
    mesh.addTriangle({0, 0, e}, {0, 1, f}, {0, 0, e});
    mesh.addTriangle({1, 1, 0}, {-1, -1, -1}, {0, 1, 1});
    mesh.addTriangle({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_GT(checkedDepth(mesh, sah(50)), 0);
}

TEST(Subdivision, CornersThatCoincideOrNearlyDoAreSortedOut) {
    const float values[] = {-1, -0.0f, 0, 1, 0.5f, 3e-16f, -5e-16f, 1e-7f};
    Random random(1);
    for (int round = 0; round < 20; ++round) {
        TestMesh mesh = triangleSoup(12);
        // With eight values for 108 coordinates, equal and almost equal corners are frequent. -0
        // and 0 compare equal but differ in their bits.
        for (float& coordinate : mesh.vertices) coordinate = values[random.integer(0, 7)];
        // The depth is ignored, since any is valid here. The checks on the leaves are the test.
        checkedDepth(mesh, sah(50));
    }
}

}  // namespace
}  // namespace kvtr::test
