/*
 * Pins down the bit layout of a kd-tree leaf that keeps its triangles in the node itself, reads
 * each such leaf back, and lists sets that compactLeaf refuses.
 */
#include "raytrace/tree_node.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvtr::test {
namespace {

using Triangles = std::vector<int32_t>;

constexpr int32_t kLarge = 1 << 29;

// The low two bits of data hold the count and the bits above them one number: {7, 3} gives 7 * 4 +
// 2 = 0x1E, with 3 in head. Of three numbers, data takes the middle one and head the two gaps.
TEST(TreeNode, CompactLeavesHaveTheirBitsAndReadBack) {
    const struct {
        Triangles given;
        uint32_t head, data;
        Triangles read;
    } cases[] = {
        {{5}, 0x8000'0005, 0x8000'0001, {5}},
        {{INT32_MAX}, 0xFFFF'FFFF, 0x8000'0001, {INT32_MAX}},
        {{7, 3}, 0x8000'0003, 0x8000'001E, {3, 7}},
        {{kLarge, 3}, 0xA000'0000, 0x8000'000E, {kLarge, 3}},
        {{10, 12, 11}, 0x8001'0001, 0x8000'002F, {10, 11, 12}},
        {{0x17FFE, 0, 0x7FFF}, 0xFFFF'FFFF, 0x8001'FFFF, {0, 0x7FFF, 0x17FFE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        const KDTreeNode leaf = compactLeaf(c.given).value();
        EXPECT_EQ(uint32_t(leaf.head), c.head);
        EXPECT_EQ(leaf.data, c.data);
        CompactTriangles unpacked;
        const auto read = leafTriangles(&leaf, unpacked);
        EXPECT_EQ(Triangles(read.begin(), read.end()), c.read);
    }
}

// Besides no triangle and four, each set is just too big: the number in data has 29 bits, the
// lower gap 15 and the upper gap 16.
TEST(TreeNode, NumbersThatDoNotFitNeedAList) {
    const Triangles cases[] = {{},
                               {1, 2, 3, 4},
                               {kLarge, kLarge + 1},
                               {0, 0x8000, 0x8001},
                               {0, 1, 0x10001},
                               {kLarge - 1, kLarge, kLarge + 1}};
    for (const Triangles& c : cases) EXPECT_FALSE(compactLeaf(c)) << testing::PrintToString(c);
}

}  // namespace
}  // namespace kvtr::test
