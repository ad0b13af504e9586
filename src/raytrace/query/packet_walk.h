// Rows of four rays through a k-d tree together, on one near-to-far order.
//
// The rays of a packet share an octant: each direction component has the same sign in every lane,
// so that one child of every node is the near one for all of them. A packet is one row of four
// rays or several rows, which the walk takes in lockstep.
#pragma once

#include <array>
#include <cfloat>
#include <span>

#include "kvtr.h"
#include "primitives/vector.h"
#include "raytrace/box.h"
#include "raytrace/tree_node.h"
#include "raytrace/vec3.h"

namespace kvtr {

template <int Rows>
using RowMasks = std::array<Mask4, Rows>;
template <int Rows>
using RowFloats = std::array<Float4, Rows>;

/// A set of rows, one bit each.
template <int Rows>
inline constexpr unsigned kAllRows = (1u << Rows) - 1;

template <int Rows>
bool anyLane(const RowMasks<Rows>& masks) {
    Mask4 lanes(false);
    for (const Mask4& m : masks) lanes |= m;
    return any(lanes);
}

/// Whether a component is within FLT_EPSILON of 0. Such a component counts as positive.
inline Mask4 nearZero(Float4 d) {
    return abs(d) <= FLT_EPSILON;
}

/// The lanes whose component counts as negative: below 0 and not near zero. Bit a of a ray's
/// octant is set when its component a is one of them.
inline Mask4 negativeLanes(Float4 d) {
    return (d < 0.0f) & !nearZero(d);
}

/// The refined reciprocal of each component, with 1e-18 in place of a component near zero: so
/// large an inverse puts every split plane that such a ray could cross far beyond its range.
inline Vec3<Float4> laneReciprocals(const Vec3<Float4>& d) {
    Vec3<Float4> r;
    for (int axis = 0; axis < 3; ++axis) {
        r[axis] = refinedReciprocal(select(nearZero(d[axis]), Float4(1e-18f), d[axis]));
    }
    return r;
}

/// The rays of one packet, row by row.
template <int Rows>
struct Packet {
    std::array<Vec3<Float4>, Rows> origin, direction, reciprocal;
    int octant;
};

/// The range [near, far] of each lane's ray within a box.
struct LaneSpan {
    Float4 near, far;
};

/// Clips each lane's range [0, limit] to the box, with the lane reciprocals.
inline LaneSpan clipToBox(const Vec3<Float4>& origin, const Vec3<Float4>& reciprocal,
                          const Box& box, Float4 limit) {
    LaneSpan span{0.0f, limit};
    for (int axis = 0; axis < 3; ++axis) {
        const Float4 ta = (Float4(box.low[axis]) - origin[axis]) * reciprocal[axis];
        const Float4 tb = (Float4(box.high[axis]) - origin[axis]) * reciprocal[axis];
        span.near = max(span.near, min(ta, tb));
        span.far = min(span.far, max(ta, tb));
    }
    return span;
}

/// Where each lane's ray of a row crosses the split plane of an interior node.
template <int Rows>
Float4 splitDistance(const Packet<Rows>& p, int row, const KDTreeNode* interior) {
    const int axis = splitAxis(interior);
    return (Float4(splitPosition(interior)) - p.origin[row][axis]) * p.reciprocal[row][axis];
}

/// Ends a row's range at a split plane that its rays cross at `t`, for the near child. Lanes whose
/// range lies wholly beyond the plane leave the active set.
inline void narrowToNear(Float4 t, Float4 tmin, Float4& tmax, Mask4& active) {
    const Float4 end = min(tmax, t);
    tmax = max(end, tmin);
    active &= !(tmin > end);
}

/// Walks the tree from `root` with each lane's range [tmin, tmax], leaf by leaf in the packet's
/// near-to-far order. A node's near child is visited when it lies within the range of an active
/// lane, its far child when it does too; the lanes that only the near child serves leave the active
/// set for it. The comparisons are exact.
///
/// The leaf type provides `bool visit(triangles, active, rows)`, which tests a leaf's triangles on
/// the rows whose bits are set and returns true to end the walk, and `Mask4 pending(row, tmax)`,
/// the lanes of a row that the nodes left on the stack may still serve once the walk has reached
/// `tmax`; they form the active set after each return to a node left behind.
template <int Rows, class Leaf>
void walkPacket(const KDTreeNode* root, const Packet<Rows>& p, RowFloats<Rows> tmin,
                RowFloats<Rows> tmax, RowMasks<Rows> active, Leaf& leaf) {
    struct Pending {
        const KDTreeNode* node;
        RowFloats<Rows> tmax;
    };
    std::array<Pending, kMaxTreeDepth> stack;
    size_t depth = 0;
    const KDTreeNode* node = root;
    for (;;) {
        while (!isLeaf(node)) {
            const int nearSide = p.octant >> splitAxis(node) & 1;
            const KDTreeNode* children = childrenOf(node);
            RowFloats<Rows> t;
            Mask4 wantsNear(false), wantsFar(false);
            for (int row = 0; row < Rows; ++row) {
                t[row] = splitDistance(p, row, node);
                wantsNear |= active[row] & (tmin[row] <= t[row]);
                wantsFar |= active[row] & (t[row] <= tmax[row]);
            }
            if (!any(wantsNear)) {
                node = children + (1 - nearSide);
                continue;
            }
            node = children + nearSide;
            if (!any(wantsFar)) continue;
            // Field by field: a whole record built first and copied stalls on its stores.
            Pending& later = stack[depth++];
            later.node = children + (1 - nearSide);
            later.tmax = tmax;
            for (int row = 0; row < Rows; ++row) {
                narrowToNear(t[row], tmin[row], tmax[row], active[row]);
            }
        }
        CompactTriangles unpacked;
        if (leaf.visit(leafTriangles(node, unpacked), active, kAllRows<Rows>)) return;
        if (depth == 0) return;
        for (int row = 0; row < Rows; ++row) active[row] = leaf.pending(row, tmax[row]);
        if (!anyLane<Rows>(active)) return;
        tmin = tmax;
        --depth;
        node = stack[depth].node;
        tmax = stack[depth].tmax;
    }
}

/// The last few records that a packet tested. A record in several leaves need not be tested
/// again: the lanes' limits only fall, so it cannot give a hit that it did not give before.
class RecentRecords {
public:
    bool contains(int32_t n) const {
        return n == numbers_[0] || n == numbers_[1] || n == numbers_[2] || n == numbers_[3];
    }
    void enter(int32_t n) { numbers_[next_++ & 3] = n; }
    void clear() { numbers_ = {-1, -1, -1, -1}; }

private:
    std::array<int32_t, 4> numbers_ = {-1, -1, -1, -1};
    uint32_t next_ = 0;
};

}  // namespace kvtr
