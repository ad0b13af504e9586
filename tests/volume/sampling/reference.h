// The sampling rules of the volume warp and remap, one voxel at a time, and the cases to try.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "support/images.h"
#include "support/values.h"
#include "volume/sampling/cubic_tables.h"

namespace kvtr::test {

using VoxelTypes = testing::Types<uint8_t, uint16_t, float>;

inline constexpr Interpolation kVolumeModes[] = {InterpNearest, InterpLinear,     InterpCubic,
                                                 InterpBSpline, InterpCatmullRom, InterpMitchell};

/// The modes that a source of depth 1 can have.
inline constexpr Interpolation kImageModes[] = {InterpNearest, InterpLinear, InterpCubic,
                                                InterpCatmullRom};

struct SourceCase {
    const char* name;
    VolumeSize size;
    Cuboid voi;
    Rows rows = {};
};

// Limits for a mode come from the size of the source, not from the box: "corner" has a box of 2
// but sides of 4 and is still sampled with cubic modes.
inline constexpr SourceCase kSourceCases[] = {
    {"whole", {13, 11, 9}, {0, 0, 0, 13, 11, 9}, {.fence = {.atStart = true}}},
    {"clipped", {13, 11, 9}, {2, 1, 3, INT32_MAX, 50, 50}, {.padding = 3}},
    {"inner, bottom up", {13, 11, 9}, {1, 2, 1, 9, 7, 6}, {.padding = 1, .bottomUp = true}},
    {"corner", {4, 4, 4}, {0, 0, 0, 2, 2, 2}},
    {"first column", {5, 6, 7}, {0, 0, 0, 1, 6, 7}, {.padding = 2, .fence = {.atStart = true}}},
    {"last column", {5, 6, 7}, {4, 0, 0, 1, 6, 7}, {.padding = 2}},
    {"last row", {5, 6, 7}, {0, 5, 0, 5, 1, 7}},
    {"first plane", {5, 6, 7}, {0, 0, 0, 5, 6, 1}, {.fence = {.atStart = true}}},
    {"last voxel", {5, 6, 7}, {4, 5, 6, 1, 1, 1}},
    {"too narrow for cubic", {3, 6, 7}, {0, 0, 0, 3, 6, 7}},
    {"too shallow for cubic", {5, 6, 2}, {0, 0, 0, 5, 6, 2}},
    {"too low for linear", {5, 1, 7}, {0, 0, 0, 5, 1, 7}},
};

using Point = std::array<double, 3>;

// Predicts one voxel: `sample` rejects points outside the box and picks the rule, `linear` or
// `cubic` sums in single precision, and `element` turns the sum into a voxel. The volume is held
// by reference and must outlive this object.
template <class T>
class Reference {
public:
    Reference(const Volume<T>& source, Cuboid voi) : source_(source), low_{voi.x, voi.y, voi.z} {
        const VolumeSize size = source.size();
        // Bounds are inclusive. The size is clipped before the start is added, so a width of
        // INT32_MAX from column 2 of 13 gives 2 + 11 - 1 = 12 without overflow.
        high_ = {voi.x + std::min(voi.width, size.width - voi.x) - 1,
                 voi.y + std::min(voi.height, size.height - voi.y) - 1,
                 voi.z + std::min(voi.depth, size.depth - voi.z) - 1};
        shortestSide_ = std::min({size.width, size.height, size.depth});
    }

    int low(int axis) const { return low_[axis]; }
    int high(int axis) const { return high_[axis]; }

    /// Nothing for a point outside the box.
    std::optional<T> sample(Point p, Interpolation mode) const {
        for (int axis = 0; axis < 3; ++axis) {
            // Written as a negation so that a NaN coordinate, for which both comparisons fail,
            // counts as outside.
            if (!(p[axis] >= low_[axis] && p[axis] <= high_[axis])) return std::nullopt;
        }
        // `lrint` takes ties to the even index in the default rounding mode: 2.5 gives 2 and 3.5
        // gives 4.
        if (mode == InterpNearest || shortestSide_ < 2) {
            return source_(std::lrint(p[0]), std::lrint(p[1]), std::lrint(p[2]));
        }
        // A source with a side of 2 or 3 falls back to linear for the cubic modes, as one with a
        // side of 1 does to nearest.
        if (mode == InterpLinear || shortestSide_ < 4) return linear(p);
        return cubic(p, mode == InterpCubic        ? CubicKernelTableLagrange
                        : mode == InterpBSpline    ? CubicKernelTableBSpline
                        : mode == InterpCatmullRom ? CubicKernelTableCatmullRom
                                                   : CubicKernelTableMitchell);
    }

private:
    static T element(float value, double rounded) {
        if constexpr (std::integral<T>) {
            return T(std::clamp<double>(rounded, 0, std::numeric_limits<T>::max()));
        } else {
            return value;
        }
    }

    T linear(Point p) const {
        const auto along = [&](int axis, auto valueAt) {
            // On the upper bound i steps back by one and t becomes 1, so the last voxel gets the
            // full weight and nothing beyond it is read. In a box one voxel wide i falls below
            // `low_`; the `std::max` below keeps that read inside, and its weight is 0.
            const int i = std::min(int(p[axis]), high_[axis] - 1);
            const float t = float(p[axis]) - float(i);
            return valueAt(std::max(i, low_[axis])) * (1 - t) + valueAt(i + 1) * t;
        };
        const float value = along(2, [&](int z) {
            return along(
                1, [&](int y) { return along(0, [&](int x) { return float(source_(x, y, z)); }); });
        });
        return element(value, std::nearbyint(value));
    }

    T cubic(Point p, const CubicKernelTable& table) const {
        bool clamped = false;
        int taps[3][4];
        float weights[3][4];
        for (int axis = 0; axis < 3; ++axis) {
            const int i = int(p[axis]);
            for (int j = -1; j <= 2; ++j) {
                // At i = 0 the taps are 0, 0, 1 and 2. Elsewhere they stop at the upper bound of
                // the box, while the lower one does not hold them: a box starting at 2 can read
                // voxel 1.
                taps[axis][j + 1] = i == 0 ? std::max(j, 0) : std::min(i + j, high_[axis]);
                // One moved tap on any axis switches the order of summation and the rounding for
                // the whole voxel.
                clamped |= taps[axis][j + 1] != i + j;
                // At a whole coordinate the tap j = 2 gives s = 200, so the interpolation below
                // also reads entry 201.
                const float s = 100 * std::abs(float(j) - (float(p[axis]) - float(i)));
                const int k = int(s);
                weights[axis][j + 1] = table[k] + (table[k + 1] - table[k]) * (s - float(k));
            }
        }
        const auto along = [&](int axis, auto valueAt) {
            float t[4];
            for (int j = 0; j < 4; ++j) t[j] = valueAt(taps[axis][j]) * weights[axis][j];
            // Float addition depends on grouping, so these orders must stay as they are for exact
            // comparison.
            if (clamped) return t[0] + t[1] + t[2] + t[3];
            return axis == 2 ? (t[0] + t[2]) + (t[1] + t[3]) : (t[0] + t[1]) + (t[2] + t[3]);
        };
        const float value = along(2, [&](int z) {
            return along(
                1, [&](int y) { return along(0, [&](int x) { return float(source_(x, y, z)); }); });
        });
        // The two roundings part on ties: 2.5 becomes 3 with moved taps, but 2 without, where ties
        // go to even.
        return element(value, clamped ? std::trunc(value + 0.5000001) : std::nearbyint(value));
    }

    const Volume<T>& source_;
    std::array<int, 3> low_, high_;
    int shortestSide_;
};

}  // namespace kvtr::test
