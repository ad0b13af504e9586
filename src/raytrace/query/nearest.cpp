// The nearest hit of each ray: from one origin, or from an origin per ray.

#include <algorithm>
#include <type_traits>

#include "raytrace/query/lockstep_walk.h"
#include "raytrace/query/packet_walk.h"
#include "raytrace/query/query.h"
#include "raytrace/query/scalar_walk.h"
#include "raytrace/query/scene.h"
#include "raytrace/query/triangle_test.h"

namespace kvtr {
namespace {

struct NearestOutputs {
    float* dist;        ///< In: each ray's limit. Out: the distance of its hit.
    float* const* hit;  ///< The weights of corners A and B.
    int32_t* triangle;
};

template <class Origins>
constexpr bool kPerOrigin = std::is_same_v<Origins, OwnOrigins>;

/// One ray at a time. Rays from their own origins, often cast from a surface, skip a triangle met
/// edge-on and the one that already holds their hit, and take a hit only when it is nearer by more
/// than 1e-5, so that a ray does not find the surface that it leaves.
template <class Origins>
void nearestScalar(Origins origins, const float* const* directions, const Scene& scene,
                   NearestOutputs out, ptrdiff_t count) {
    constexpr bool kOwn = kPerOrigin<Origins>;
    std::fill_n(out.triangle, count, -1);
    for (ptrdiff_t i = 0; i < count; ++i) {
        ScalarRay ray(origins.of(i), {directions[0][i], directions[1][i], directions[2][i]});
        Span span;
        if (!clipToBox < kOwn ? BoxClip::Multiply
                              : BoxClip::Divide > (ray, scene.box, out.dist[i], span)) {
            continue;
        }
        float best = out.dist[i], u = 0, v = 0;
        int32_t nearest = -1;
        const auto testLeaf = [&](std::span<const int32_t> triangles) {
            for (const int32_t n : triangles) {
                const TriangleAccel& record = scene.records[n];
                if (record.axes == 0 || (kOwn && n == nearest)) continue;
                const Crossing<float> c = crossing(record, ray.origin, ray.direction);
                if (kOwn && abs(c.den) < 1.1920929e-6f) continue;
                if (!inside(c)) continue;
                const float t = c.num / c.den;
                if ((kOwn ? best - 1e-5f : best) > t && t > 0) {
                    best = t;
                    u = c.beta / c.den;
                    v = c.gamma / c.den;
                    nearest = n;
                }
            }
            return false;
        };
        walkTree(scene.root, ray, span.near, span.far + 1e-4f, 1e-5f, best, testLeaf);
        if (nearest < 0) continue;
        out.dist[i] = best;
        out.hit[0][i] = u;
        out.hit[1][i] = v;
        out.triangle[i] = nearest;
    }
}

/// The hits so far of a packet's lanes, and the test of a leaf's triangles on every lane.
template <int Rows>
struct NearestLanes {
    const TriangleAccel* records;
    const Packet<Rows>& packet;
    RowFloats<Rows> best, u, v;
    std::array<Int4, Rows> triangle;

    bool visit(std::span<const int32_t> triangles, const RowMasks<Rows>&, unsigned rows) {
        for (const int32_t n : triangles) {
            if (records[n].axes == 0) continue;
            const LaneRecord record(records[n]);
            for (int row = 0; row < Rows; ++row) {
                if (rows >> row & 1) take(record, n, row);
            }
        }
        return false;
    }

    void take(const LaneRecord& record, int32_t n, int row) {
        const auto c =
            crossing<NumOrder::NormalFirst>(record, packet.origin[row], packet.direction[row]);
        const Mask4 in = inside(c);
        if (!any(in)) return;
        const Float4 r = refinedReciprocal(c.den);
        const Float4 t = c.num * r;
        const Mask4 takes = in & (t > 0.0f) & (t < best[row]);
        if (!any(takes)) return;
        best[row] = select(takes, t, best[row]);
        u[row] = select(takes, c.beta * r, u[row]);
        v[row] = select(takes, c.gamma * r, v[row]);
        triangle[row] = select(takes, Int4(n), triangle[row]);
    }

    /// Lanes whose hit, if any, may lie beyond where the walk has got to.
    Mask4 pending(int row, Float4 tmax) const { return tmax < best[row]; }
};

/// Rows of one octant of a tile, with the lanes whose outputs are theirs. The others are carried
/// with a limit of 0, which no hit is below, and written back as they were. Four rows go in
/// lockstep, each as it would alone, and a row without a ray in the box writes nothing. Two rows go
/// as one pair, whose lanes all decide together.
template <int Rows, class Origins>
void nearestPacket(Origins origins, const float* const* directions, const Scene& scene,
                   NearestOutputs out, RowStarts<Rows> rows, int octant,
                   const RowMasks<Rows>& members, unsigned held) {
    constexpr bool kLockstep = Rows == 4;
    static_assert(!kLockstep || !kPerOrigin<Origins>);  // Lockstep rows share one origin.
    Packet<Rows> packet;
    packet.octant = octant;
    RowFloats<Rows> limit{}, tmin{}, tmax{};
    RowMasks<Rows> active{};
    unsigned reached = 0;
    for (int row = 0; row < Rows; ++row) {
        if (!(held >> row & 1)) continue;
        packet.origin[row] = origins.row(rows[row]);
        packet.direction[row] = loadRow(directions, rows[row]);
        packet.reciprocal[row] = laneReciprocals(packet.direction[row]);
        limit[row] = select(members[row], Float4::load(out.dist + rows[row]), 0.0f);
        const LaneSpan span =
            clipToBox(packet.origin[row], packet.reciprocal[row], scene.box, limit[row]);
        active[row] = span.near < span.far;
        tmin[row] = span.near;
        tmax[row] = span.far + 1e-4f;
        reached |= unsigned(any(active[row])) << row;
    }
    if (!reached) return;
    const unsigned written = kLockstep ? reached : held;

    NearestLanes<Rows> lanes{scene.records, packet, limit, {}, {}, {}};
    for (int row = 0; row < Rows; ++row) {
        if (written >> row & 1) lanes.triangle[row] = Int4::load(out.triangle + rows[row]);
    }
    if constexpr (kLockstep) {
        walkInLockstep<Rows>(scene.root, packet, tmin, tmax, active, reached, lanes);
    } else {
        walkPacket<Rows>(scene.root, packet, tmin, tmax, active, lanes);
    }

    for (int row = 0; row < Rows; ++row) {
        if (!(written >> row & 1)) continue;
        const ptrdiff_t i = rows[row];
        const Mask4 m = members[row];
        select(m, lanes.best[row], Float4::load(out.dist + i)).store(out.dist + i);
        select(m, lanes.u[row], Float4::load(out.hit[0] + i)).store(out.hit[0] + i);
        select(m, lanes.v[row], Float4::load(out.hit[1] + i)).store(out.hit[1] + i);
        select(m, lanes.triangle[row], Int4::load(out.triangle + i)).store(out.triangle + i);
    }
}

/// Tiles of 4 x 4 rays, each octant in a tile taken by the rows that hold it: in lockstep for rays
/// from one origin, and one row after the other for rays from their own origins, which seldom meet
/// the same nodes. A tile of rays from their own origins that all share an octant goes as two pairs
/// of rows.
template <class Origins>
void nearestTiles(Origins origins, const float* const* directions, const Scene& scene,
                  NearestOutputs out, ImageSize size) {
    std::fill_n(out.triangle, ptrdiff_t{size.width} * size.height, -1);
    forEachPacket(size, out.dist, directions, kPerOrigin<Origins>,
                  [&](const auto& rows, int octant, const auto& members, unsigned held) {
                      constexpr int kRows = std::tuple_size_v<std::decay_t<decltype(rows)>>;
                      if constexpr (kRows == 2 || !kPerOrigin<Origins>) {
                          nearestPacket<kRows>(origins, directions, scene, out, rows, octant,
                                               members, held);
                      } else {
                          for (int row = 0; row < kRows; ++row) {
                              if (!(held >> row & 1)) continue;
                              nearestPacket<1>(origins, directions, scene, out, {rows[row]}, octant,
                                               {members[row]}, 1);
                          }
                      }
                  });
}

template <class Origins>
void intersectNearest(Origins origins, const float* const* directions, const Scene& scene,
                      NearestOutputs out, ImageSize size, bool tiles) {
    if (tiles) {
        nearestTiles(origins, directions, scene, out, size);
    } else {
        nearestScalar(origins, directions, scene, out, ptrdiff_t{size.width} * size.height);
    }
}

bool anyNullInNearest(const float* const* directions, float* pDist, float* const* pHit,
                      int32_t* pTrngl, const IntersectContext* pContext) {
    return anyNullIn<3>(directions) || anyNullIn<2>(pHit) || anyNull(pDist, pTrngl) ||
           anyNullIn(pContext, true);
}

}  // namespace

Status ownIntersectEyeSO_32f(const float* pOrigin, const float* const* pDirection, float* pDist,
                             float* const* pHit, int32_t* pTrngl, const IntersectContext* pContext,
                             ImageSize blockSize) {
    if (blockSize.width < 1 || blockSize.height < 1) return StatusOk;
    if (!pOrigin || anyNullInNearest(pDirection, pDist, pHit, pTrngl, pContext))
        return StatusNullPointer;
    const bool tiles = takesTiles(blockSize.width, blockSize.height, pDirection[0], pDirection[1],
                                  pDirection[2], pDist, pHit[0], pHit[1], pTrngl);
    intersectNearest(SharedOrigin{pOrigin}, pDirection, Scene::of(*pContext, true),
                     {pDist, pHit, pTrngl}, blockSize, tiles);
    return StatusOk;
}

Status ownIntersectMO_32f(const float* const* pOrigin, const float* const* pDirection, float* pDist,
                          float* const* pHit, int32_t* pTrngl, const IntersectContext* pContext,
                          ImageSize blockSize) {
    if (blockSize.width < 1 || blockSize.height < 1) return StatusOk;
    if (anyNullIn<3>(pOrigin) || anyNullInNearest(pDirection, pDist, pHit, pTrngl, pContext)) {
        return StatusNullPointer;
    }
    const bool tiles =
        takesTiles(blockSize.width, blockSize.height, pOrigin[0], pOrigin[1], pOrigin[2], pDist,
                   pDirection[0], pDirection[1], pDirection[2], pHit[0], pHit[1], pTrngl);
    intersectNearest(OwnOrigins{pOrigin}, pDirection, Scene::of(*pContext, true),
                     {pDist, pHit, pTrngl}, blockSize, tiles);
    return StatusOk;
}

}  // namespace kvtr
