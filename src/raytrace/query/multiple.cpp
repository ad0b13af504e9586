// The first hits along each ray from one origin, one layer of outputs per hit.
//
// Each layer repeats the nearest-hit search from the hit point before, and ignores the triangle
// found there and a few before it, so that neither a surface just left nor one that a ray crosses
// where two triangles meet is found again.

#include <algorithm>
#include <cfloat>

#include "raytrace/query/packet_walk.h"
#include "raytrace/query/query.h"
#include "raytrace/query/scalar_walk.h"
#include "raytrace/query/scene.h"
#include "raytrace/query/triangle_test.h"

namespace kvtr {
namespace {

/// Within this distance of a ray's range a split plane counts as inside it. The search of a later
/// layer starts on a surface, where plane distances round the most.
constexpr float kLayerTolerance = 0.00019f;

/// Planes of layers, each of `layer` values.
struct LayeredOutputs {
    // On entry the first layer holds each ray's limit. Each later layer that a ray goes on to is
    // set to FLT_MAX before its search, so what the caller left there never limits it.
    float* dist;
    float* const* hit;
    int32_t* triangle;
    ptrdiff_t layer;
    int32_t depth;

    // The planes lie one after another: with 8 x 4 rays a layer is 32 values, and ray 5 of layer 2
    // is at 2 * 32 + 5 = 69.
    ptrdiff_t at(int32_t layerNumber, ptrdiff_t i) const { return layerNumber * layer + i; }
};

/// The triangles found most recently, which a later layer ignores.
template <class Number, size_t kCount>
struct FoundLately {
    // A ring indexed by layer number. With four slots, layer 5 overwrites what layer 1 entered.
    std::array<Number, kCount> numbers;

    // No triangle has the number -1, so an unused slot matches nothing.
    FoundLately() { numbers.fill(Number(-1)); }
    void enter(int32_t layerNumber, Number n) { numbers[size_t(layerNumber) % kCount] = n; }

    // Yields a bool for one ray and a mask for four lanes, where each lane is compared with its
    // own history.
    auto holds(int32_t n) const {
        auto found = numbers[0] == n;
        for (size_t i = 1; i < kCount; ++i) found |= numbers[i] == n;
        return found;
    }
};

/// The far end of each lane's range from a hit point to where its ray leaves the box.
template <class Real>
Real boxExit(const Box& box, const Vec3<Real>& origin, const Vec3<Real>& inverse) {
    // On each axis the larger of the two plane distances is where the ray leaves that slab, and
    // the smallest of the three is where it leaves the box. From 1 in a slab from 0 to 4 with
    // inverse 0.5 the distances are -0.5 and 1.5, so that axis allows 1.5.
    Real exit = FLT_MAX;
    for (int axis = 0; axis < 3; ++axis) {
        const Real low = (Real(box.low[axis]) - origin[axis]) * inverse[axis];
        const Real high = (Real(box.high[axis]) - origin[axis]) * inverse[axis];
        exit = min(exit, max(low, high));
    }
    return exit + 1e-4f;
}

// Follows one ray through all its layers before taking the next. A ray that misses the box keeps
// its distances, and its triangles stay at the -1 that the caller of this function filled in.
void multipleScalar(const float* pOrigin, const float* const* directions, const Scene& scene,
                    LayeredOutputs out) {
    for (ptrdiff_t i = 0; i < out.layer; ++i) {
        ScalarRay ray(Vec3<float>::load(pOrigin),
                      {directions[0][i], directions[1][i], directions[2][i]});
        Span span;
        if (!clipToBox<BoxClip::Divide>(ray, scene.box, out.dist[i], span)) continue;
        FoundLately<int32_t, 8> lately;
        int32_t previous = -1;
        float tmin = span.near, tmax = span.far + 1e-4f;
        for (int32_t layer = 0;; ++layer) {
            // The limit and the hit distance are measured from the current origin, which is the
            // previous hit point after the first layer.
            float best = out.dist[out.at(layer, i)], u = 0, v = 0;
            int32_t nearest = -1;
            const auto testLeaf = [&](std::span<const int32_t> triangles) {
                for (const int32_t n : triangles) {
                    const TriangleAccel& record = scene.records[n];
                    // The previous triangle is also in the ring, but testing for it here spares
                    // the crossing computation.
                    if (record.axes == 0 || n == previous) continue;
                    const Crossing<float> c = crossing(record, ray.origin, ray.direction);
                    if (!inside(c)) continue;
                    const float t = c.num / c.den;
                    if (best > t && t > 0 && !lately.holds(n)) {
                        best = t;
                        u = c.beta / c.den;
                        v = c.gamma / c.den;
                        nearest = n;
                    }
                }
                return false;
            };
            walkTree(scene.root, ray, tmin, tmax, kLayerTolerance, best, testLeaf);
            // A miss ends the ray. If this is not the first layer, its distance stays at FLT_MAX,
            // and deeper layers keep the distances they had.
            if (nearest < 0) break;

            const ptrdiff_t here = out.at(layer, i);
            // Stored distances count from the ray's first origin. For surfaces at 2 and 5, layer 1
            // finds 3 from the moved origin and stores 3 + 2 = 5.
            out.dist[here] = layer == 0 ? best : best + out.dist[out.at(layer - 1, i)];
            out.hit[0][here] = u;
            out.hit[1][here] = v;
            out.triangle[here] = previous = nearest;
            // Only the origin moves. The direction is unchanged, so the inverses set up by the
            // clipping still hold for the next layer.
            ray.origin = ray.origin + ray.direction * best;
            lately.enter(layer, nearest);
            // This must come before the write below, which would otherwise land past the last
            // layer.
            if (layer + 1 == out.depth) break;

            out.dist[out.at(layer + 1, i)] = FLT_MAX;
            tmin = 0;
            tmax = boxExit(scene.box, ray.origin, ray.inverse);
        }
    }
}

/// A packet's search for one layer of hits.
template <int Rows>
struct LayerLanes {
    const TriangleAccel* records;
    const Packet<Rows>& packet;
    const RowMasks<Rows>& alive;
    const std::array<FoundLately<Int4, 4>, Rows>& lately;
    RowFloats<Rows> best, u, v;
    std::array<Int4, Rows> triangle;
    RowMasks<Rows> found;
    RecentRecords& recent;

    // Tests every row and not just the lanes that reached the leaf, because a triangle entered in
    // `recent` may be skipped in later leaves. A lane that first meets it there must already have
    // had its test.
    bool visit(std::span<const int32_t> triangles, const RowMasks<Rows>&, unsigned) {
        for (const int32_t n : triangles) {
            if (records[n].axes == 0 || recent.contains(n)) continue;
            recent.enter(n);
            const LaneRecord record(records[n]);
            for (int row = 0; row < Rows; ++row) take(record, n, row);
        }
        return false;
    }

    void take(const LaneRecord& record, int32_t n, int row) {
        const auto c =
            crossing<NumOrder::NormalFirst>(record, packet.origin[row], packet.direction[row]);
        // Dead lanes and lanes of other octants drop out here, so they can never take a hit.
        const Mask4 in = inside(c) & alive[row];
        if (!any(in)) return;
        const Float4 r = refinedReciprocal(c.den);
        const Float4 t = c.num * r;
        const Mask4 takes = in & (t > 0.0f) & (t < best[row]) & !lately[row].holds(n);
        if (!any(takes)) return;
        best[row] = select(takes, t, best[row]);
        u[row] = select(takes, c.beta * r, u[row]);
        v[row] = select(takes, c.gamma * r, v[row]);
        triangle[row] = select(takes, Int4(n), triangle[row]);
        found[row] |= takes;
    }

    // A lane is finished once its hit is no farther than the range walked. With the range ending
    // at 5, a hit at 3 is final, but one at 7 may still be beaten by a triangle in a later node.
    Mask4 pending(int row, Float4 tmax) const { return alive[row] & (tmax < best[row]); }
};

/// The layers of one packet. Only members are ever alive, so the others keep every output. A pair
/// of rows, all members, writes a distance of 0 to the layer after a lane's last hit.
template <int Rows>
void multiplePacket(const float* pOrigin, const float* const* directions, const Scene& scene,
                    LayeredOutputs out, RowStarts<Rows> rows, int octant,
                    const RowMasks<Rows>& members) {
    Packet<Rows> packet;
    packet.octant = octant;
    RowMasks<Rows> alive;
    RowFloats<Rows> tmin, tmax;
    for (int row = 0; row < Rows; ++row) {
        packet.origin[row] = Vec3<Float4>(Vec3<float>::load(pOrigin));
        packet.direction[row] = loadRow(directions, rows[row]);
        packet.reciprocal[row] = laneReciprocals(packet.direction[row]);
        // Lanes of other octants get a limit of 0. The padding below can still leave them a range,
        // from 0 to 1e-4, so `alive` is masked by the members as well.
        const Float4 limit = select(members[row], Float4::load(out.dist + rows[row]), 0.0f);
        const LaneSpan span =
            clipToBox(packet.origin[row], packet.reciprocal[row], scene.box, limit);
        tmin[row] = span.near;
        tmax[row] = span.far + 1e-4f;
        alive[row] = members[row] & (span.near < tmax[row]);
    }
    if (!anyLane<Rows>(alive)) return;

    // Kept across the layers, one history for each lane. The scalar path remembers eight layers,
    // this one four.
    std::array<FoundLately<Int4, 4>, Rows> lately;
    RecentRecords recent;
    for (int32_t layer = 0;; ++layer) {
        // Holds `alive` and `lately` by reference, so both may change only after the walk has
        // ended.
        LayerLanes<Rows> lanes{scene.records, packet, alive, lately, {}, {}, {}, {}, {}, recent};
        for (int row = 0; row < Rows; ++row) {
            lanes.best[row] = Float4::load(out.dist + out.at(layer, rows[row]));
            lanes.triangle[row] = Int4::load(out.triangle + out.at(layer, rows[row]));
            lanes.found[row] = Mask4(false);
        }
        walkPacket<Rows>(scene.root, packet, tmin, tmax, alive, lanes);

        for (int row = 0; row < Rows; ++row) {
            const ptrdiff_t here = out.at(layer, rows[row]);
            const Mask4 found = lanes.found[row];
            // Hits are taken only by living lanes, so this can only shrink the set: a lane that
            // misses one layer sits out all later ones.
            alive[row] = found;
            Float4 dist = lanes.best[row];
            lately[row].enter(layer, select(found, lanes.triangle[row], Int4(-1)));
            for (int axis = 0; axis < 3; ++axis) {
                Float4& o = packet.origin[row][axis];
                // Needs the distance from the current origin, so it must run before the previous
                // layer's total is added to `dist` below.
                o = select(found, o + packet.direction[row][axis] * dist, o);
            }
            if (layer > 0) dist += Float4::load(out.dist + out.at(layer - 1, rows[row]));
            // Lanes without a hit are written back as they were, since in a single row they may
            // belong to another octant's packet.
            select(found, dist, Float4::load(out.dist + here)).store(out.dist + here);
            select(found, lanes.u[row], Float4::load(out.hit[0] + here)).store(out.hit[0] + here);
            select(found, lanes.v[row], Float4::load(out.hit[1] + here)).store(out.hit[1] + here);
            select(found, lanes.triangle[row], Int4::load(out.triangle + here))
                .store(out.triangle + here);
        }
        if (!anyLane<Rows>(alive) || layer + 1 == out.depth) return;

        for (int row = 0; row < Rows; ++row) {
            const ptrdiff_t next = out.at(layer + 1, rows[row]);
            // In a pair, a lane that has ended gets 0 in each further layer that the packet goes
            // on to for its other lanes. A single row reloads the value instead, because the lane
            // may not be its own.
            const Float4 untouched = Rows > 1 ? Float4(0.0f) : Float4::load(out.dist + next);
            select(alive[row], Float4(FLT_MAX), untouched).store(out.dist + next);
            tmin[row] = 0.0f;
            const Float4 exit = boxExit(scene.box, packet.origin[row], packet.reciprocal[row]);
            tmax[row] = select(alive[row], exit, 0.0f);
        }
        // A triangle passed over in this layer, for instance because another was nearer, may be
        // the next layer's hit and has to be tested again from the new origins.
        recent.clear();
    }
}

void multipleTiles(const float* pOrigin, const float* const* directions, const Scene& scene,
                   LayeredOutputs out, ImageSize size) {
    forEachPacket(size, out.dist, directions, true,
                  [&](const auto& rows, int octant, const auto& members, unsigned held) {
                      constexpr int kRows = std::tuple_size_v<std::decay_t<decltype(rows)>>;
                      if constexpr (kRows == 2) {
                          multiplePacket<2>(pOrigin, directions, scene, out, rows, octant, members);
                      } else {
                          // Rows go one by one. After the first layer each lane has its own
                          // origin, so the lockstep walk, which reads a single origin for all
                          // rows, would not fit.
                          for (int row = 0; row < 4; ++row) {
                              if (!(held >> row & 1)) continue;
                              multiplePacket<1>(pOrigin, directions, scene, out, {rows[row]},
                                                octant, {members[row]});
                          }
                      }
                  });
}

}  // namespace

Status ownIntersectMultipleSO_32f(const float* pOrigin, const float* const* pDirection,
                                  float* pDist, float* const* pHit, int32_t* pTrngl,
                                  VolumeSize volumeSize, const IntersectContext* pContext) {
    const auto [width, height, depth] = volumeSize;
    // Comes before the null checks, so an empty volume succeeds even with null pointers.
    if (width < 1 || height < 1 || depth < 1) return StatusOk;
    if (!pOrigin || anyNullIn<3>(pDirection) || anyNullIn<2>(pHit) || anyNull(pDist, pTrngl) ||
        anyNullIn(pContext, true)) {
        return StatusNullPointer;
    }
    // Widened before multiplying, since 65536 x 65536 rays would overflow 32 bits.
    const LayeredOutputs out{pDist, pHit, pTrngl, ptrdiff_t{width} * height, depth};
    // Marks every layer as a miss in advance. Both paths then write triangle numbers only where
    // they find hits.
    std::fill_n(pTrngl, out.layer * depth, -1);
    const Scene scene = Scene::of(*pContext, true);
    if (takesTiles(width, height, pDirection[0], pDirection[1], pDirection[2], pDist, pHit[0],
                   pHit[1], pTrngl)) {
        multipleTiles(pOrigin, pDirection, scene, out, {width, height});
    } else {
        multipleScalar(pOrigin, pDirection, scene, out);
    }
    return StatusOk;
}

}  // namespace kvtr
