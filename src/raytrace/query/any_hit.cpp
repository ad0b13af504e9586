// Whether anything lies on each shadow ray between its origin and its end.
//
// No nearest hit is needed: a ray is done at its first occluder. Neighbouring shadow rays tend to
// be occluded by the same triangle, so the 4-wide path carries the last occluder that it found from
// tile to tile and tries it on a whole tile before walking the tree.

#include <algorithm>
#include <cfloat>

#include "raytrace/query/packet_walk.h"
#include "raytrace/query/query.h"
#include "raytrace/query/scalar_walk.h"
#include "raytrace/query/scene.h"
#include "raytrace/query/triangle_test.h"

namespace kvtr {
namespace {

/// A little beyond the ray's end, so that no leaf that holds the end is lost to rounding.
constexpr float kSegmentEnd = 1.0001f;

/// Whether a ray's segment from t = 0 to t = 1 passes through the triangle.
bool occludes(const TriangleAccel& record, const Vec3<float>& origin,
              const Vec3<float>& direction) {
    const Crossing<float> c = crossing(record, origin, direction);
    if (!inside(c)) return false;
    const float t = c.num / c.den;
    return 1.0f > t && t > 0;
}

/// The same for four lanes.
[[gnu::always_inline]] inline Mask4 occludes(const LaneRecord& record, const Vec3<Float4>& origin,
                                             const Vec3<Float4>& direction) {
    const auto c = crossing<NumOrder::PlaneFirst>(record, origin, direction);
    const Mask4 in = inside(c);
    if (!any(in)) return in;
    const Float4 t = c.num * refinedReciprocal(c.den);
    return in & (t > 0.0f) & (t < 1.0f);
}

void anyHitScalar(const float* pOrigin, const float* const* directions, const Scene& scene,
                  int32_t* triangles, int32_t* mask, ptrdiff_t count) {
    std::fill_n(triangles, count, -1);
    for (ptrdiff_t i = 0; i < count; ++i) {
        if (mask[i] < 0) continue;
        ScalarRay ray(Vec3<float>::load(pOrigin),
                      {directions[0][i], directions[1][i], directions[2][i]});
        setInverses(ray);
        const float end = 1.0f;
        walkTree(scene.root, ray, 0, kSegmentEnd, 1e-5f, end, [&](std::span<const int32_t> leaf) {
            for (const int32_t n : leaf) {
                if (scene.records[n].axes == 0 ||
                    !occludes(scene.records[n], ray.origin, ray.direction)) {
                    continue;
                }
                mask[i] = -1;
                triangles[i] = n;
                return true;
            }
            return false;
        });
    }
}

/// The nearest triangle on one ray's segment, or -1. It is only a guess for the tiles to try first,
/// so corners count as inside on both sides and hits within FLT_EPSILON of one found are passed by.
int32_t nearestOccluder(const Vec3<float>& origin, const Vec3<float>& direction,
                        const Scene& scene) {
    ScalarRay ray(origin, direction);
    setInverses(ray);
    float best = 1.0f;
    int32_t nearest = -1;
    walkTree(scene.root, ray, 0, kSegmentEnd, 1e-5f, best, [&](std::span<const int32_t> leaf) {
        for (const int32_t n : leaf) {
            const TriangleAccel& record = scene.records[n];
            if (record.axes == 0 || n == nearest) continue;
            const Crossing<float> c = crossing(record, ray.origin, ray.direction);
            const bool a = c.beta < 0, b = c.gamma < 0, w = c.w() < 0;
            if (a != b || b != w) continue;
            const float t = c.num / c.den;
            if (best - FLT_EPSILON > t && t > 0) {
                best = t;
                nearest = n;
            }
        }
        return false;
    });
    return nearest;
}

/// A packet's lanes that no triangle has occluded yet, and the test of a leaf's triangles. A single
/// row tests its active lanes and reports for each the first occluder that it finds. A pair of rows
/// tests every lane of both and reports for each the last.
template <int Rows>
struct OcclusionLanes {
    const TriangleAccel* records;
    const Packet<Rows>& packet;
    RowMasks<Rows> remaining;
    std::array<Int4, Rows> triangle;

    bool visit(std::span<const int32_t> leaf, const RowMasks<Rows>& active, unsigned) {
        for (const int32_t n : leaf) {
            if (records[n].axes == 0) continue;
            const LaneRecord record(records[n]);
            for (int row = 0; row < Rows; ++row) {
                Mask4 occluded = occludes(record, packet.origin[row], packet.direction[row]);
                if (Rows == 1) occluded &= active[row] & remaining[row];
                triangle[row] = select(occluded, Int4(n), triangle[row]);
                remaining[row] &= !occluded;
            }
            if (!anyLane<Rows>(remaining)) return true;
        }
        return false;
    }

    Mask4 pending(int row, Float4) const { return remaining[row]; }
};

/// The lanes of a packet's rows that no triangle occludes, and the occluders of the others.
template <int Rows>
struct Occluded {
    RowMasks<Rows> remaining;
    std::array<Int4, Rows> triangle;
};

/// Walks the tree for the given lanes of a packet's rows.
template <int Rows>
Occluded<Rows> occlusionWalk(const Vec3<float>& origin, const float* const* directions,
                             const Scene& scene, RowStarts<Rows> rows, int octant,
                             const RowMasks<Rows>& active) {
    Packet<Rows> packet;
    packet.octant = octant;
    OcclusionLanes<Rows> lanes{scene.records, packet, active, {}};
    RowFloats<Rows> tmin, tmax;
    for (int row = 0; row < Rows; ++row) {
        packet.origin[row] = Vec3<Float4>(origin);
        packet.direction[row] = loadRow(directions, rows[row]);
        packet.reciprocal[row] = laneReciprocals(packet.direction[row]);
        lanes.triangle[row] = Int4(-1);
        tmin[row] = 0.0f;
        tmax[row] = kSegmentEnd;
    }
    walkPacket<Rows>(scene.root, packet, tmin, tmax, active, lanes);
    return {lanes.remaining, lanes.triangle};
}

/// The rays of one call and what it writes for them.
struct Shadows {
    const float* origin;
    const float* const* directions;
    int32_t* triangles;
    int32_t* mask;

    Vec3<float> originVector() const { return Vec3<float>::load(origin); }

    Mask4 activeIn(ptrdiff_t first) const { return Int4::load(mask + first) > Int4(-1); }

    /// Marks the given lanes of a row occluded by the given triangles.
    void block(ptrdiff_t first, Mask4 occluded, Int4 by) const {
        select(occluded, by, Int4::load(triangles + first)).store(triangles + first);
        select(occluded, Int4(-1), Int4::load(mask + first)).store(mask + first);
    }
};

/// Tries the last occluder found on the active rays of a tile. Returns whether some remain.
bool tryCandidate(const Shadows& rays, const Scene& scene, const RowStarts<4>& rows,
                  int32_t candidate) {
    const LaneRecord record(scene.records[candidate]);
    Mask4 left(false);
    for (const ptrdiff_t first : rows) {
        const Mask4 active = rays.activeIn(first);
        const Mask4 occluded = active & occludes(record, Vec3<Float4>(rays.originVector()),
                                                 loadRow(rays.directions, first));
        rays.block(first, occluded, Int4(candidate));
        left |= active & !occluded;
    }
    return any(left);
}

void anyHitTiles(const Shadows& rays, const Scene& scene, ImageSize size) {
    const ptrdiff_t width = size.width;
    // The guess for the first tile comes from its last row.
    int32_t candidate = -1;
    const ptrdiff_t seedRow = 3 * width;
    for (ptrdiff_t x = 0; x < 4; ++x) {
        const ptrdiff_t i = seedRow + x;
        if (rays.mask[i] < 0) continue;
        const Vec3<float> d{rays.directions[0][i], rays.directions[1][i], rays.directions[2][i]};
        candidate = nearestOccluder(rays.originVector(), d, scene);
        break;
    }

    for (ptrdiff_t y = 0; y + 4 <= size.height; y += 4) {
        for (ptrdiff_t x = 0; x < width; x += 4) {
            const ptrdiff_t first = y * width + x;
            const RowStarts<4> rows = rowsFrom<4>(first, width);
            Mask4 anyActive(false);
            for (const ptrdiff_t row : rows) {
                Int4(-1).store(rays.triangles + row);
                anyActive |= rays.activeIn(row);
            }
            if (!any(anyActive)) continue;
            if (candidate >= 0 && !tryCandidate(rays, scene, rows, candidate)) continue;

            std::array<Vec3<Float4>, 4> directions;
            std::array<Mask4, 4> active;
            bool allActive = true;
            for (int row = 0; row < 4; ++row) {
                directions[row] = loadRow(rays.directions, rows[row]);
                active[row] = rays.activeIn(rows[row]);
                allActive = allActive && all(active[row]);
            }
            const TileOctants tile = TileOctants::of(directions, active);

            if (allActive && tile.oneOctant()) {
                const int octant = std::countr_zero(unsigned(tile.present));
                const RowMasks<2> pairActive{Mask4(true), Mask4(true)};
                for (const ptrdiff_t pair : {first, first + 2 * width}) {
                    const RowStarts<2> pairRows = rowsFrom<2>(pair, width);
                    const auto lanes = occlusionWalk<2>(rays.originVector(), rays.directions, scene,
                                                        pairRows, octant, pairActive);
                    for (int row = 0; row < 2; ++row) {
                        rays.block(pairRows[row], !lanes.remaining[row], lanes.triangle[row]);
                    }
                    candidate = any(lanes.remaining[1]) ? -1 : lanes.triangle[1].lanes()[2];
                }
                continue;
            }
            for (int octant = 0; octant < 8; ++octant) {
                if (!(tile.present >> octant & 1)) continue;
                for (int row = 0; row < 4; ++row) {
                    const Mask4 members = tile.members(row, octant);
                    if (!any(members)) continue;
                    const auto lanes = occlusionWalk<1>(rays.originVector(), rays.directions, scene,
                                                        {rows[row]}, octant, {members});
                    rays.block(rows[row], members & !lanes.remaining[0], lanes.triangle[0]);
                }
            }
        }
    }
}

}  // namespace

Status ownIntersectAnySO_32f(const float* pOrigin, const float* const* pDirection, int32_t* pTrngl,
                             int32_t* pMask, ImageSize blockSize,
                             const IntersectContext* pContext) {
    if (blockSize.width < 1 || blockSize.height < 1) return StatusOk;
    if (!pOrigin || anyNullIn<3>(pDirection) || anyNull(pTrngl, pMask) ||
        anyNullIn(pContext, false)) {
        return StatusNullPointer;
    }
    const Scene scene = Scene::of(*pContext, false);
    const Shadows rays{pOrigin, pDirection, pTrngl, pMask};
    if (takesTiles(blockSize.width, blockSize.height, pTrngl, pMask, pDirection[0], pDirection[1],
                   pDirection[2])) {
        anyHitTiles(rays, scene, blockSize);
    } else {
        anyHitScalar(pOrigin, pDirection, scene, pTrngl, pMask,
                     ptrdiff_t{blockSize.width} * blockSize.height);
    }
    return StatusOk;
}

}  // namespace kvtr
