// What the queries share: the scene as they read it, and the tiles of a block of rays.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "kvtr.h"
#include "primitives/address.h"
#include "raytrace/box.h"
#include "raytrace/query/packet_walk.h"

namespace kvtr {

/// The context's records and tree, and its box where the query reads it. A query that has no use
/// for the box reads nothing through its pointer, which may then hold any value.
struct Scene {
    Box box;
    const TriangleAccel* records;
    const KDTreeNode* root;

    static Scene of(const IntersectContext& context, bool readsBox) {
        return {readsBox ? Box::of(*context.pBound) : Box{}, context.pAccel, context.pRootNode};
    }
};

/// Four consecutive rays' vectors from a packet's three planes.
inline Vec3<Float4> loadRow(const float* const planes[3], ptrdiff_t first) {
    return {Float4::load(planes[0] + first), Float4::load(planes[1] + first),
            Float4::load(planes[2] + first)};
}

/// One origin for all rays.
struct SharedOrigin {
    const float* xyz;

    Vec3<float> of(ptrdiff_t) const { return Vec3<float>::load(xyz); }
    Vec3<Float4> row(ptrdiff_t) const { return Vec3<Float4>(of(0)); }
};

/// An origin for each ray, in three planes.
struct OwnOrigins {
    const float* const* planes;

    Vec3<float> of(ptrdiff_t i) const { return {planes[0][i], planes[1][i], planes[2][i]}; }
    Vec3<Float4> row(ptrdiff_t first) const { return loadRow(planes, first); }
};

/// Whether any pointer that a query reads is null: its arguments, the planes in its packets and
/// the context's fields. The any-hit query has no use for the box.
inline bool anyNullIn(const IntersectContext* context, bool readsBox) {
    return !context || anyNull(context->pAccel, context->pRootNode) ||
           (readsBox && !context->pBound);
}
template <size_t N, class T>
bool anyNullIn(T* const* planes) {
    if (!planes) return true;
    return std::any_of(planes, planes + N, [](T* plane) { return plane == nullptr; });
}

/// Whether a block can be taken in tiles of 4 x 4 rays with aligned planes.
inline bool takesTiles(int32_t width, int32_t height, auto... planes) {
    return width % 4 == 0 && height % 4 == 0 && vectorAligned(planes...);
}

/// The first ray of each row of a 4 x 4 tile, or of a packet of rows within it. Ray (x, y) of a
/// block of width `w` is ray y * w + x.
template <int Rows>
using RowStarts = std::array<ptrdiff_t, Rows>;

template <int Rows>
RowStarts<Rows> rowsFrom(ptrdiff_t first, ptrdiff_t width) {
    RowStarts<Rows> starts;
    for (int row = 0; row < Rows; ++row) starts[row] = first + row * width;
    return starts;
}

/// Which lanes of each row of a tile hold rays of one octant, as sets of the tile's 16 rays: bit
/// 4 * row + lane for each ray.
struct TileOctants {
    std::array<unsigned, 3> negative{};  ///< Per axis, the rays whose component is negative.
    unsigned counted = 0;                ///< The rays that belong to an octant.
    int present = 0;                     ///< Bit c for each octant c that some ray of the tile has.

    /// Lanes outside `counted` belong to no octant.
    static TileOctants of(const std::array<Vec3<Float4>, 4>& directions,
                          const std::array<Mask4, 4>& counted) {
        TileOctants tile;
        for (int row = 0; row < 4; ++row) {
            tile.counted |= unsigned(counted[row].bits()) << 4 * row;
            for (int axis = 0; axis < 3; ++axis) {
                tile.negative[axis] |= unsigned(negativeLanes(directions[row][axis]).bits())
                                       << 4 * row;
            }
        }
        // Mostly the rays share an octant, which the signs found above give at once.
        int code = 0;
        bool shared = true;
        for (int axis = 0; axis < 3; ++axis) {
            const unsigned rays = tile.negative[axis] & tile.counted;
            shared &= rays == 0 || rays == tile.counted;
            code |= int(rays != 0) << axis;
        }
        if (shared) {
            tile.present = tile.counted ? 1 << code : 0;
            return tile;
        }
        for (code = 0; code < 8; ++code) tile.present |= int(tile.raysOf(code) != 0) << code;
        return tile;
    }
    static TileOctants of(const std::array<Vec3<Float4>, 4>& directions) {
        return of(directions, {Mask4(true), Mask4(true), Mask4(true), Mask4(true)});
    }

    /// Whether all the counted rays share one octant.
    bool oneOctant() const { return std::has_single_bit(unsigned(present)); }

    /// The counted rays of an octant.
    unsigned raysOf(int code) const {
        unsigned rays = counted;
        for (int axis = 0; axis < 3; ++axis) {
            rays &= code >> axis & 1 ? negative[axis] : ~negative[axis];
        }
        return rays;
    }

    Mask4 members(int row, int code) const {
        const Int4 lane(1, 2, 4, 8);
        return (Int4(int32_t(raysOf(code) >> 4 * row)) & lane) == lane;
    }
};

/// Runs `packets(rows, octant, members, held)` for each tile of 4 x 4 rays in which some ray has a
/// positive limit, in row order: once for each octant in the tile, in ascending order, with the
/// rows of the tile, the lanes of each that hold rays of the octant, and the set of rows that hold
/// any (bit r for row r). A tile whose 16 rays share an octant goes at once, every ray a member:
/// as its four rows, or with `pairs` as two pairs of rows.
template <class Run>
void forEachPacket(ImageSize size, const float* limits, const float* const* directions, bool pairs,
                   Run&& packets) {
    const ptrdiff_t width = size.width;
    for (ptrdiff_t y = 0; y + 4 <= size.height; y += 4) {
        for (ptrdiff_t x = 0; x < width; x += 4) {
            const ptrdiff_t first = y * width + x;
            const RowStarts<4> rows = rowsFrom<4>(first, width);
            Mask4 reaching(false);
            std::array<Vec3<Float4>, 4> tileDirections;
            for (int row = 0; row < 4; ++row) {
                reaching |= Float4::load(limits + rows[row]) > 0.0f;
                tileDirections[row] = loadRow(directions, rows[row]);
            }
            if (!any(reaching)) continue;

            const TileOctants tile = TileOctants::of(tileDirections);
            if (tile.oneOctant()) {
                // Masks that are known to be full spare the packets their lane selects.
                const int octant = std::countr_zero(unsigned(tile.present));
                if (!pairs) {
                    packets(rows, octant,
                            RowMasks<4>{Mask4(true), Mask4(true), Mask4(true), Mask4(true)},
                            kAllRows<4>);
                    continue;
                }
                for (const ptrdiff_t pair : {first, first + 2 * width}) {
                    packets(rowsFrom<2>(pair, width), octant, RowMasks<2>{Mask4(true), Mask4(true)},
                            kAllRows<2>);
                }
                continue;
            }
            for (int octant = 0; octant < 8; ++octant) {
                if (!(tile.present >> octant & 1)) continue;
                RowMasks<4> members;
                unsigned held = 0;
                for (int row = 0; row < 4; ++row) {
                    members[row] = tile.members(row, octant);
                    held |= unsigned(any(members[row])) << row;
                }
                packets(rows, octant, members, held);
            }
        }
    }
}

}  // namespace kvtr
