// The state of one SAH build.
#pragma once

#include <algorithm>

#include "primitives/address.h"
#include "raytrace/tree/emit.h"
#include "raytrace/tree/polygon.h"
#include "raytrace/tree/split_search.h"
#include "raytrace/tree/storage.h"

namespace kvtr {

/// The storage that the finished tree does not live in.
struct SubdivisionStorage {
    EventArrays eventArrays[3];
    KDTreeArena polygonArena;  ///< The polygon lists of the current node and of the waiting ones.
    KDTreeArena vertexArena;   ///< The vertices that clipping creates.
    KDTreePool ringPool;

    /// Released rings by their vertex count, linked through their first slots.
    Vertex* ringFreeLists[KDTreePolygon::kMaxVertices + 1] = {};
};

struct KDTreeBuilder {
    Budget budget;
    SubdivisionStorage work;
    KDTreePool nodePool;
    KDTreePool listPool;

    /// Which meshes fit a budget is part of the interface, and rests on 48 bytes for a pair. The
    /// pairs still lie close together, because touching fresh pages is much of their cost.
    Status takeNodePair(KDTreeBuildNode*& pair) {
        if (const Status failure = nodePool.take(2, pair, budget)) return failure;
        nodePool.forfeit(48 - 2 * sizeof(KDTreeBuildNode));
        return StatusOk;
    }

    /// Gives the vertices a ring of their own.
    Status makePolygon(int32_t triangle, std::span<const Vertex> vertices, KDTreePolygon& polygon) {
        const size_t count = vertices.size();
        if (count > KDTreePolygon::kMaxVertices) return StatusInternalError;
        Vertex* ring = work.ringFreeLists[count];
        if (ring) {
            work.ringFreeLists[count] = loadUnaligned<Vertex*>(ring);
        } else if (const Status failure = work.ringPool.take(count, ring, budget)) {
            return failure;
        }
        std::ranges::copy(vertices, ring);
        polygon = KDTreePolygon::of(triangle, {ring, count});
        return StatusOk;
    }

    void releaseRing(const KDTreePolygon& polygon) {
        Vertex*& head = work.ringFreeLists[polygon.ring().size()];
        storeUnaligned(polygon.pRing, head);
        head = polygon.pRing;
    }
};

}  // namespace kvtr
