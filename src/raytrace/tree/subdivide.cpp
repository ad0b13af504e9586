// Depth first, upper child first. The lower children wait on a stack, and so do their polygon lists
// and vertices in the two arenas, which are rewound as the stack unwinds. The memory in use thus
// follows the depth of the tree, not its size.

#include "raytrace/tree/subdivide.h"

#include <algorithm>

#include "raytrace/tree/clipping.h"
#include "raytrace/tree_node.h"

namespace kvtr {
namespace {

/// A node that is yet to become a leaf or to be split.
struct KDTreeSplitTask {
    KDTreeBuildNode* node;
    std::span<KDTreePolygon> polygons;
    Box box;
    int32_t depth;
    KDTreeArena::Mark polygonMark = nullptr, vertexMark = nullptr;  ///< Where to rewind to.
};

/// From about 5 for quality 0 down to about 0.5 for quality 1.
float qualityFactorOf(float quality) {
    return float((10 - 9 * double(quality)) * 0.5057569742202759);
}

enum class Side { Lower, Upper, Both };

/// A polygon that only touches the plane stays whole.
Side sideOf(const KDTreePolygon& polygon, const KDTreeSplit& split) {
    const bool reachesBelow = polygon.low(split.axis) < split.position;
    const bool reachesAbove = polygon.high(split.axis) > split.position;
    if (reachesBelow) return reachesAbove ? Side::Both : Side::Lower;
    return reachesAbove || split.planarUpper ? Side::Upper : Side::Lower;
}

/// Fills both lists exactly, or fails without writing beyond them.
Status partition(KDTreeBuilder& builder, std::span<const KDTreePolygon> polygons,
                 const KDTreeSplit& split, KDTreePolygon* lower, KDTreePolygon* upper) {
    const KDTreePolygon* const lowerEnd = lower + split.lowerCount;
    const KDTreePolygon* const upperEnd = upper + split.upperCount;
    for (const KDTreePolygon& polygon : polygons) {
        const Side side = sideOf(polygon, split);
        if (side != Side::Upper && lower == lowerEnd) return StatusInternalError;
        if (side != Side::Lower && upper == upperEnd) return StatusInternalError;
        if (side != Side::Both) {
            *(side == Side::Lower ? lower++ : upper++) = polygon;
        } else if (const Status failure = ownKDTreeClipPolygon(
                       builder, polygon, split.axis, split.position, *lower++, *upper++)) {
            return failure;
        }
    }
    return lower == lowerEnd && upper == upperEnd ? StatusOk : StatusInternalError;
}

class Subdivision {
public:
    Subdivision(KDTreeBuilder& builder, const KDTreeSplitTask& root, SplitLimits limits)
        : builder_(builder),
          qualityFactor_(qualityFactorOf(limits.quality)),
          maxDepth_(limits.maxDepth),
          workingList_(root.polygons.data()),
          current_(root) {}

    Status run() {
        for (;;) {
            const KDTreeSplit split = findSplit();
            if (split.axis != KDTreeSplit::kNone) {
                if (const Status failure = makeInterior(split)) return failure;
                continue;
            }
            if (const Status failure = makeLeaf()) return failure;
            if (waitingCount_ == 0) return StatusOk;
            resume(waiting_[--waitingCount_]);
        }
    }

private:
    KDTreeSplit findSplit() const {
        if (current_.depth == maxDepth_) return {};
        const SplitSearch search{current_.polygons, current_.box, qualityFactor_,
                                 builder_.work.eventArrays};
        return search.polygons.size() < kMinThreadedPolygons
                   ? ownKDTreeFindSplitSerial(search)
                   : localFindBestSplitSortSearch_MT(search);
    }

    Status makeLeaf() {
        const size_t count = current_.polygons.size();
        int32_t* list;
        if (const Status failure = builder_.listPool.take(count, list, builder_.budget))
            return failure;
        *current_.node = KDTreeBuildNode::leaf({list, count});
        for (const KDTreePolygon& polygon : current_.polygons) {
            *list++ = polygon.triangle();
            builder_.releaseRing(polygon);
        }
        return StatusOk;
    }

    /// Splits the current node and goes on with a child that holds polygons.
    Status makeInterior(const KDTreeSplit& split) {
        KDTreeBuildNode* children;
        if (const Status failure = builder_.takeNodePair(children)) return failure;
        *current_.node = KDTreeBuildNode::interior(split.axis, split.position, children);
        children[0] = children[1] = KDTreeBuildNode::leaf();

        KDTreeSplitTask lower{children, current_.polygons, current_.box, current_.depth + 1};
        KDTreeSplitTask upper = lower;
        ++upper.node;
        lower.box.high[split.axis] = upper.box.low[split.axis] = split.position;
        if (split.lowerCount == 0 || split.upperCount == 0) {
            current_ = split.lowerCount == 0 ? upper : lower;
            return StatusOk;
        }

        if (const Status failure = distribute(split, lower, upper)) return failure;
        waiting_[waitingCount_++] = lower;
        resume(upper);
        return StatusOk;
    }

    /// Gives each child a list of its own, and the marks that release it.
    Status distribute(const KDTreeSplit& split, KDTreeSplitTask& lower, KDTreeSplitTask& upper) {
        if (const Status failure = reserveList(lower, split.lowerCount)) return failure;
        if (const Status failure = reserveList(upper, split.upperCount)) return failure;
        const Status status = partition(builder_, current_.polygons, split, lower.polygons.data(),
                                        upper.polygons.data());
        lower.vertexMark = upper.vertexMark = builder_.work.vertexArena.mark();
        return status;
    }

    Status reserveList(KDTreeSplitTask& task, size_t count) {
        KDTreeArena& arena = builder_.work.polygonArena;
        task.polygonMark = arena.mark();
        KDTreePolygon* list;
        if (const Status failure = arena.take(count, list)) return failure;
        task.polygons = {list, count};
        return StatusOk;
    }

    /// Makes a task the current one, and releases its list and all that was taken after it.
    void resume(const KDTreeSplitTask& task) {
        current_ = task;
        current_.polygons = {workingList_, std::ranges::copy(task.polygons, workingList_).out};
        builder_.work.polygonArena.rewind(task.polygonMark);
        builder_.work.vertexArena.rewind(task.vertexMark);
    }

    KDTreeBuilder& builder_;
    const float qualityFactor_;
    const int32_t maxDepth_;

    /// The root's list, which is as long as any, holds the current node's polygons.
    KDTreePolygon* const workingList_;
    KDTreeSplitTask current_;
    KDTreeSplitTask waiting_[kMaxTreeDepth];  ///< Each is deeper than the one before.
    int waitingCount_ = 0;
};

}  // namespace

Status ownKDTreeSubdivide(KDTreeBuilder& builder, KDTreeBuildNode& root,
                          std::span<KDTreePolygon> polygons, const Box& box, SplitLimits limits) {
    return Subdivision(builder, {&root, polygons, box, 0}, limits).run();
}

}  // namespace kvtr
