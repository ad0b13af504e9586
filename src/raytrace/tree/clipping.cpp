#include "raytrace/tree/clipping.h"

#include <algorithm>

#include "raytrace/box.h"

namespace kvtr {
namespace {

/// The vertices of a polygon in the making.
class Chain {
public:
    /// Whatever the box, each of the three slabs leaves at most two vertices for each edge.
    static constexpr size_t kCapacity = size_t{3} * 2 * 2 * 2;

    void append(Vertex vertex) { vertices_[size_++] = vertex; }
    std::span<Vertex> vertices() { return {vertices_, size_}; }

private:
    Vertex vertices_[kCapacity];
    size_t size_ = 0;
};

/// Writes the point where the edge from p to q meets a plane that separates them.
///
/// Rounding can carry a coordinate past the end of the edge, and so out of the node's box, where
/// the split search would count the polygon on the wrong side of a face. Hence the clamp.
void writeCrossing(Vertex p, Vertex q, int axis, float position, float* crossing) {
    const auto from = Vec3<double>::load(p), edge = Vec3<double>::load(q) - from;
    const double t = (double(position) - from[axis]) / edge[axis];
    for (int i = 0; i < 3; ++i) {
        // Both bounds come first, so that a zero equal to one of them keeps its own sign.
        crossing[i] = min(max(p[i], q[i]), max(min(p[i], q[i]), float(from[i] + edge[i] * t)));
    }
    crossing[axis] = position;
}

/// Clips one triangle. Crossings stay here until it is known which of them survive.
class TriangleClipper {
public:
    TriangleClipper(const Mesh& mesh, int32_t triangle) {
        for (int i = 0; i < 3; ++i) chain_.append(corners_[i] = mesh.vertex(triangle, i));
    }

    /// Whether at least three vertices are left.
    bool clipTo(const Box& box) {
        for (int axis = 0; axis < 3; ++axis) {
            clipToSlab(axis, box.low[axis], box.high[axis]);
            if (vertices().size() < 3) return false;
        }
        return true;
    }

    Status moveCrossingsTo(KDTreeArena& arena) {
        for (Vertex& vertex : vertices()) {
            if (std::ranges::count(corners_, vertex) > 0) continue;
            float* kept;
            if (const Status failure = arena.take(3, kept)) return failure;
            std::copy_n(vertex, 3, kept);
            vertex = kept;
        }
        return StatusOk;
    }

    std::span<Vertex> vertices() { return chain_.vertices(); }

private:
    void clipToSlab(int axis, float low, float high) {
        const std::span<Vertex> ring = vertices();
        Chain inside;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vertex p = ring[i], q = ring[i + 1 < ring.size() ? i + 1 : 0];
            if (low <= p[axis] && p[axis] <= high) inside.append(p);
            const bool rising = q[axis] > p[axis];
            for (const float face : {rising ? low : high, rising ? high : low}) {
                if (min(p[axis], q[axis]) < face && face < max(p[axis], q[axis])) {
                    float* const crossing = crossings_[crossingCount_++];
                    writeCrossing(p, q, axis, face, crossing);
                    inside.append(crossing);
                }
            }
        }
        chain_ = inside;
    }

    Vertex corners_[3];
    Chain chain_;
    float crossings_[2 * Chain::kCapacity][3];
    size_t crossingCount_ = 0;
};

/// A walk once around a polygon that a plane divides, from its lowest vertex.
class RingWalk {
public:
    RingWalk(const KDTreePolygon& polygon, int axis, float position)
        : ring_(polygon.ring()), axis_(axis), position_(position), next_(polygon.lowest(axis)) {}

    bool isAt(uint32_t ringPosition) const { return next_ == ringPosition; }
    bool isBelow() const { return ring_[next_][axis_] < position_; }
    bool isAbove() const { return ring_[next_][axis_] > position_; }

    Vertex step() {
        previous_ = ring_[next_];
        next_ = next_ + 1 < ring_.size() ? next_ + 1 : 0;
        return previous_;
    }

    /// Gives both pieces the point where the current edge meets the plane: the edge's end if that
    /// lies in the plane, otherwise a new vertex.
    Status cross(KDTreeArena& arena, Chain& lower, Chain& upper) {
        Vertex crossing;
        if (ring_[next_][axis_] == position_) {
            crossing = step();
        } else {
            float* created;
            if (const Status failure = arena.take(3, created)) return failure;
            writeCrossing(previous_, ring_[next_], axis_, position_, created);
            crossing = created;
        }
        lower.append(crossing);
        upper.append(crossing);
        return StatusOk;
    }

private:
    std::span<const Vertex> ring_;
    int axis_;
    float position_;
    uint32_t next_;
    Vertex previous_ = nullptr;
};

}  // namespace

Status ownKDTreeClipToBox(KDTreeBuilder& builder, const CountedMesh& mesh, const BoundBox* pBound,
                          std::span<KDTreePolygon>& polygons) {
    polygons = {};
    for (int32_t t = 0; t < mesh.triangleCount; ++t) {
        TriangleClipper clipper(mesh, t);
        if (pBound && !clipper.clipTo(Box::of(*pBound))) continue;
        if (const Status failure = clipper.moveCrossingsTo(builder.work.vertexArena))
            return failure;

        // Nothing else takes from the arena meanwhile, so the polygons follow each other.
        KDTreePolygon* polygon;
        if (const Status failure = builder.work.polygonArena.take(1, polygon)) return failure;
        if (const Status failure = builder.makePolygon(t, clipper.vertices(), *polygon))
            return failure;
        polygons = {polygon - polygons.size(), polygon + 1};
    }
    return StatusOk;
}

Status ownKDTreeClipPolygon(KDTreeBuilder& builder, const KDTreePolygon& polygon, int axis,
                            float position, KDTreePolygon& lower, KDTreePolygon& upper) {
    KDTreeArena& arena = builder.work.vertexArena;
    RingWalk walk(polygon, axis, position);
    Chain below, above;
    while (walk.isBelow()) below.append(walk.step());
    if (const Status failure = walk.cross(arena, below, above)) return failure;
    while (!walk.isAt(polygon.highest(axis))) above.append(walk.step());
    while (walk.isAbove()) above.append(walk.step());
    if (const Status failure = walk.cross(arena, below, above)) return failure;
    while (!walk.isAt(polygon.lowest(axis))) below.append(walk.step());

    const int32_t triangle = polygon.triangle();
    if (const Status failure = builder.makePolygon(triangle, below.vertices(), lower))
        return failure;
    if (const Status failure = builder.makePolygon(triangle, above.vertices(), upper))
        return failure;
    builder.releaseRing(polygon);
    return StatusOk;
}

}  // namespace kvtr
