// The nodes of a k-d tree block, read and written.
//
// A block holds the root, eight zero bytes, the pairs of children (lower side first) in pre-order,
// and then the triangle lists of the leaves. Nodes refer to other places by distance in bytes.
//
//                    head                               data
//     interior       distance to the children | axis    the split coordinate
//     list leaf      minus the distance to the list     the number of triangles, 0 if empty
//     1 triangle     top bit | a                        top bit | 1
//     2 triangles    top bit | a                        top bit | b << 2 | 2
//     3 triangles    top bit | (b - a) << 16 | (c - b)  top bit | b << 2 | 3
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>

#include "kvtr.h"
#include "primitives/address.h"

namespace kvtr {

/// No leaf lies deeper, the root being at depth 0.
inline constexpr int kMaxTreeDepth = 50;

inline constexpr uint32_t kCompactBit = 0x8000'0000;

// Reading

inline bool isLeaf(const KDTreeNode* node) {
    return node->head < 0;
}

inline int splitAxis(const KDTreeNode* interior) {
    return interior->head & 3;
}

inline float splitPosition(const KDTreeNode* interior) {
    return std::bit_cast<float>(interior->data);
}

/// The lower child, which the upper child follows.
inline const KDTreeNode* childrenOf(const KDTreeNode* interior) {
    return offsetBytes(interior, interior->head & ~7);
}

inline bool isEmptyLeaf(const KDTreeNode* leaf) {
    return leaf->data == 0;
}

/// Room for the triangle numbers of a compact leaf.
using CompactTriangles = std::array<int32_t, 3>;

/// A leaf's triangle numbers in the order in which they are tested. They lie in the block or in
/// `unpacked`.
inline std::span<const int32_t> leafTriangles(const KDTreeNode* leaf, CompactTriangles& unpacked) {
    if (!(leaf->data & kCompactBit)) {
        const void* const list = offsetBytes(leaf, -ptrdiff_t{leaf->head});
        return {static_cast<const int32_t*>(list), leaf->data};
    }
    const uint32_t count = leaf->data & 3;
    const int32_t head = leaf->head & INT32_MAX;
    const auto b = int32_t((leaf->data & ~kCompactBit) >> 2);
    unpacked = {count == 3 ? b - (head >> 16) : head, b, b + (head & 0xFFFF)};
    return {unpacked.data(), count};
}

// Writing

inline int32_t bytesBetween(const void* from, const void* to) {
    return int32_t(static_cast<const char*>(to) - static_cast<const char*>(from));
}

inline void writeInterior(KDTreeNode* node, int axis, float position, const KDTreeNode* children) {
    *node = {bytesBetween(node, children) | axis, std::bit_cast<uint32_t>(position)};
}

/// The list must lie after the node, even if it is empty.
inline void writeListLeaf(KDTreeNode* node, std::span<const int32_t> list) {
    *node = {-bytesBetween(node, list.data()), uint32_t(list.size())};
}

/// The leaf that holds its triangle numbers itself, if they fit.
inline std::optional<KDTreeNode> compactLeaf(std::span<const int32_t> triangles) {
    const auto pack = [&](int32_t head, int32_t b) -> std::optional<KDTreeNode> {
        if (b >= 1 << 29) return {};
        return KDTreeNode{head | INT32_MIN, kCompactBit | b << 2 | uint32_t(triangles.size())};
    };
    switch (triangles.size()) {
        case 1: return pack(triangles[0], 0);
        case 2: {
            const auto inOrder = pack(triangles[1], triangles[0]);
            return inOrder ? inOrder : pack(triangles[0], triangles[1]);
        }
        case 3: {
            const auto [a, c] = std::minmax({triangles[0], triangles[1], triangles[2]});
            const int32_t b = triangles[0] ^ triangles[1] ^ triangles[2] ^ a ^ c;
            if (b - a > 0x7FFF || c - b > 0xFFFF) return {};
            return pack((b - a) << 16 | (c - b), b);
        }
        default: return {};
    }
}

}  // namespace kvtr
