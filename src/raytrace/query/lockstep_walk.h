// Rows of one octant through a k-d tree at once, each row exactly as it would go alone.
//
// Rays of one octant visit the nodes in one order, so the walks of several rows are paths through
// the same depth-first order of the tree. Going through that order once for all of them, and
// letting each row take part only in the nodes that its own walk visits, shares the loading of
// nodes and leaves between the rows and changes no row's result.
#pragma once

#include <bit>
#include <utility>

#include "raytrace/query/packet_walk.h"

namespace kvtr {

/// Walks the rows whose bits are set in `rows` as walkPacket walks a packet of each row alone, with
/// the same leaf interface. A leaf is visited with the rows that reach it. The rows share one
/// origin, so that a split plane's offset from it is formed once for all of them.
template <int Rows, class Leaf>
void walkInLockstep(const KDTreeNode* root, const Packet<Rows>& p, RowFloats<Rows> tmin,
                    RowFloats<Rows> tmax, RowMasks<Rows> active, unsigned rows, Leaf& leaf) {
    // A node left for later: the rows that will return to it from their own stack, with the end
    // of their range there, and the rows that went on to it directly and are waiting.
    struct Pending {
        const KDTreeNode* node;
        RowFloats<Rows> tmax;
        unsigned returning, waiting;
    };
    std::array<Pending, kMaxTreeDepth> stack;
    size_t depth = 0;
    std::array<int, Rows> ownDepth{};
    unsigned here = rows, finished = 0;
    // Unrolled, so that each row's state can stay in registers.
    const auto forRows = [](unsigned set, auto&& step) {
        [&]<int... row>(std::integer_sequence<int, row...>) {
            ((set >> row & 1 ? step(row) : void()), ...);
        }
        (std::make_integer_sequence<int, Rows>());
    };

    const Vec3<Float4>& origin = p.origin[std::countr_zero(rows)];
    const KDTreeNode* node = root;
    for (;;) {
        while (!isLeaf(node)) {
            const int axis = splitAxis(node);
            const int nearSide = p.octant >> axis & 1;
            const KDTreeNode* children = childrenOf(node);
            const Float4 ahead = Float4(splitPosition(node)) - origin[axis];
            RowFloats<Rows> t;
            unsigned near = 0, far = 0;
            forRows(here, [&](int row) {
                t[row] = ahead * p.reciprocal[row][axis];
                near |= unsigned(any(active[row] & (tmin[row] <= t[row]))) << row;
                far |= unsigned(any(active[row] & (t[row] <= tmax[row]))) << row;
            });
            if (!near) {
                node = children + (1 - nearSide);
                continue;
            }
            const unsigned skipping = here & ~near, splitting = near & far;
            if (splitting | skipping) {
                // Field by field: a whole record built first and copied stalls on its stores.
                Pending& later = stack[depth++];
                later.node = children + (1 - nearSide);
                later.tmax = tmax;
                later.returning = splitting;
                later.waiting = skipping;
            }
            forRows(splitting, [&](int row) {
                ++ownDepth[row];
                narrowToNear(t[row], tmin[row], tmax[row], active[row]);
            });
            node = children + nearSide;
            here = near;
        }
        CompactTriangles unpacked;
        if (leaf.visit(leafTriangles(node, unpacked), active, here)) return;
        forRows(here, [&](int row) {
            if (ownDepth[row] == 0 || !any(leaf.pending(row, tmax[row]))) finished |= 1u << row;
        });

        for (here = 0; !here;) {
            if (depth == 0 || finished == rows) return;
            const Pending& next = stack[--depth];
            const unsigned returning = next.returning & ~finished;
            forRows(returning, [&](int row) {
                --ownDepth[row];
                active[row] = leaf.pending(row, tmax[row]);
                tmin[row] = tmax[row];
                tmax[row] = next.tmax[row];
            });
            here = returning | (next.waiting & ~finished);
            node = next.node;
        }
    }
}

}  // namespace kvtr
