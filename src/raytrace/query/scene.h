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

/// Which lanes of each row of a tile hold rays of one octant.
struct TileOctants {
    std::array<std::array<int, 4>, 4> codes;
    int present = 0;  ///< Bit c for each octant c that some ray of the tile has.

    /// Lanes outside `counted` belong to no octant.
    static TileOctants of(const std::array<Vec3<Float4>, 4>& directions,
                          const std::array<Mask4, 4>& counted) {
        TileOctants tile;
        for (int row = 0; row < 4; ++row) {
            tile.codes[row] = octantsOf(directions[row]);
            for (int lane = 0; lane < 4; ++lane) {
                int& code = tile.codes[row][lane];
                code = counted[row].bits() >> lane & 1 ? code : -1;
                if (code >= 0) tile.present |= 1 << code;
            }
        }
        return tile;
    }
    static TileOctants of(const std::array<Vec3<Float4>, 4>& directions) {
        return of(directions, {Mask4(true), Mask4(true), Mask4(true), Mask4(true)});
    }

    /// Whether all the counted rays share one octant.
    bool oneOctant() const { return std::has_single_bit(unsigned(present)); }

    Mask4 members(int row, int code) const {
        const auto& c = codes[row];
        return Int4(c[0], c[1], c[2], c[3]) == Int4(code);
    }
};

/// Runs `packets(rows, octant, members, held)` for each tile of 4 x 4 rays in which some ray has a
/// positive limit, in row order: once for each octant in the tile, in ascending order, with the
/// rows of the tile, the lanes of each that hold rays of the octant, and the set of rows that hold
/// any (bit r for row r). With `pairs`, a tile whose 16 rays share an octant goes as two pairs of
/// rows instead, every ray a member.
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
            if (pairs && tile.oneOctant()) {
                const int octant = std::countr_zero(unsigned(tile.present));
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
