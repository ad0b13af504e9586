// The resize one voxel at a time: every pass that leads to a voxel, evaluated for that voxel alone
// with the rule of the region it lies in, and with each tap clamped to the source.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <vector>

#include "kvtr.h"

namespace kvtr::test {

/// A source volume as plain values, x fastest.
template <class T>
struct Voxels {
    // The values must number width * height * depth, without gaps between rows.
    VolumeSize size;
    std::vector<T> values;

    T operator()(int x, int y, int z) const {
        // Converting z first makes the whole index a size_t computation, so large volumes do not
        // overflow int. Coordinates are not checked here; callers clamp them.
        return values[(size_t(z) * size.height + y) * size.width + x];
    }
};

/// Where one destination coordinate samples one source axis.
struct AxisSample {
    // On the inside no tap needs clamping: linear has 0 <= index <= size - 2, cubic 1 <= index <=
    // size - 3. The two near groups occur only for cubic, where one outer tap leaves the source
    // while index and index + 1 are still in it.
    enum Group { kLowClamp, kLowNear, kInside, kHighNear, kHighClamp };

    int size;   // of the source on this axis
    // Can be -1 for linear and cubic, when the position lies before the centre of voxel 0.
    int index;  // floor of the position, or the nearest voxel
    // Usually below 1, but exactly 1 when the position is clamped to size, since index stops at
    // size - 1.
    float fraction;
    Group group;
    std::array<float, 4> weights;  // cubic
    int fixed;                     // 8u linear: the weight of index + 1, in 1/16384

    bool inside() const { return group == kInside; }
    // Tap k = 0 to 3 stands for voxel index - 1 to index + 2. At index -1 the taps are voxels 0,
    // 0, 0 and 1.
    int tap(int k) const { return std::clamp(index - 1 + k, 0, size - 1); }
};

double cubicKernel(Interpolation mode, double d);

/// The sample of destination coordinate `i` on an axis of source size `size`.
inline AxisSample sampleAxis(int i, double factor, double shift, int size, Interpolation mode) {
    AxisSample s{};
    s.size = size;
    const double inv = 1 / factor, offset = (0 - shift) / factor;
    if (mode == InterpNearest) {
        // The small offset sends a position on the border of two voxels to the lower one: at
        // factor 0.5, i = 0 gives 1 - 1e-10 and so index 0.
        const double p = (i + 0.5) * inv + (offset - 1e-10);
        s.index = int(std::trunc(std::clamp(p, 0.0, size - 1.0)));
        return s;
    }
    // Subtracting 0.5 makes whole numbers of u fall on voxel centres. At factor 2 without shift, i
    // = 0 gives -0.25 and i = 1 gives 0.25.
    double u = (i + 0.5) * inv + (offset - 0.5);
    // NaN has to be caught first, as converting it to int is undefined. It ends up as -1, in the
    // low clamp group.
    u = std::isnan(u) ? -1 : std::clamp(u, -1.0, double(size));
    s.index = std::min(int(std::floor(u)), size - 1);
    s.fraction = float(u - s.index);
    // Taken from the double difference, not from the rounded float fraction. A fraction of 0.25
    // becomes 4096; the tiny addend keeps a product just below a whole number from losing a unit.
    s.fixed = int(std::trunc((u - s.index) * 16384 + 0.0000001));
    const bool cubic = mode != InterpLinear;
    // The order of the tests decides for tiny sources: with size 1 and u = 0, cubic is kLowNear
    // although u >= size - 1 holds too.
    s.group = u < 0                    ? AxisSample::kLowClamp
              : cubic && u < 1         ? AxisSample::kLowNear
              : u >= size - 1          ? AxisSample::kHighClamp
              : cubic && u >= size - 2 ? AxisSample::kHighNear
                                       : AxisSample::kInside;
    if (cubic) {
        // Computed in float on purpose of the result: a fraction up to 2^-24 vanishes next to 1,
        // so the weights equal those at 0. At fraction 0.25 the four distances are 1.25, 0.25,
        // 0.75 and 1.75.
        const float x = -1 - s.fraction;
        for (int k = 0; k < 4; ++k) {
            s.weights[k] = float(cubicKernel(mode, std::abs(double(x + float(k)))));
        }
    }
    return s;
}

// Takes the distance d >= 0 from tap to position. The grouping of the terms is part of the result,
// since each regrouping may round differently. Mitchell has no case of its own and uses the
// default: at d = 1 it gives 1/12, at d = 0 it gives 5/6.
inline double cubicKernel(Interpolation mode, double d) {
    if (d >= 2) return 0;
    const bool inner = d < 1;
    switch (mode) {
        case InterpCubic:
            return inner ? (((0.5 * d) * d - d) - 0.5) * d + 1
                         : (((-1.0 / 6 * d) * d + d) - 11.0 / 6) * d + 1;
        case InterpBSpline:
            return inner ? ((0.5 * d) * d - d) * d + 2.0 / 3
                         : ((-1.0 / 6 * d) * d + d) * d + ((4.0 / 3 - d) - d);
        case InterpCatmullRom:
            return inner ? ((1.5 * d - 2.5) * d) * d + 1 : ((-0.5 * d + 2.5) * d - 4) * d + 2;
        default:
            return inner ? ((0.95 * d - 1.7) * d) * d + 5.0 / 6
                         : ((-23.0 / 60 * d + 2) * d - 3.4) * d + 28.0 / 15;
    }
}

// Rounds half up in double and saturates before the cast, because casting a value out of range is
// undefined. For uint8_t, 2.5 gives 3, -4 gives 0 and 300 gives 255. Floats pass through
// unchanged.
template <class T>
T borderRounded(float v) {
    if constexpr (std::integral<T>) {
        const double sum = double(v) + 0.5000001;
        if (!(sum > 0)) return 0;  // NaN too
        return T(std::min(std::trunc(sum), double(std::numeric_limits<T>::max())));
    } else {
        return v;
    }
}

// Like borderRounded, but the sum is rounded to float, which can change the outcome: 2.5 - 2^-22
// plus the constant lands halfway between two floats and becomes 3, whereas borderRounded yields
// 2.
template <class T>
T innerRounded(float v) {
    if constexpr (std::integral<T>) {
        const float sum = v + (0.5f + 0x1p-23f);
        if (!(sum > 0)) return 0;
        return T(std::min(std::trunc(sum), float(std::numeric_limits<T>::max())));
    } else {
        return v;
    }
}

// Predicts single voxels of a resize. The constructor fixes the written region and the column
// where the summing order changes; callers ask writes() first and then evaluate the voxel. Float
// sums are grouped differently per region, so terms must not be reordered.
template <class T>
class ResizeReference {
public:
    ResizeReference(const Voxels<T>& source, Cuboid srcVoi, Cuboid dstVoi,
                    const std::array<double, 3>& factor, const std::array<double, 3>& shift,
                    Interpolation mode)
        : src_(source), factor_(factor), shift_(shift), mode_(mode) {
        const int sizes[3] = {source.size.width, source.size.height, source.size.depth};
        const int srcFirst[3] = {srcVoi.x, srcVoi.y, srcVoi.z};
        const int srcCount[3] = {srcVoi.width, srcVoi.height, srcVoi.depth};
        const int dstFirst[3] = {dstVoi.x, dstVoi.y, dstVoi.z};
        const int dstCount[3] = {dstVoi.width, dstVoi.height, dstVoi.depth};
        for (int axis = 0; axis < 3; ++axis) {
            size_[axis] = sizes[axis];
            // Clips the range to the source before it is scaled. A range that starts past the end
            // gets a count of zero or less, which leaves the region empty.
            const double count = std::min(srcCount[axis], sizes[axis] - srcFirst[axis]);
            const double start = srcFirst[axis] * factor[axis] + shift[axis];
            const double end = (srcFirst[axis] + count) * factor[axis] + shift[axis];
            // Keeps voxels whose centre lies in the range, ends included, as a half-open interval.
            // An image from 3.25 to 10.75 gives 3 and 11, so voxels 3 to 10; a start of exactly
            // 0.5 still gives 0.
            region_[axis] = {
                int(std::trunc(std::max(start, double(dstFirst[axis])) + 0.4999999999)),
                int(std::trunc(std::min(end, double(dstFirst[axis]) + dstCount[axis]) +
                               0.5000000001))};
        }
        // The horizontal cubic kernel sums the columns after the interior's last whole group of
        // four in another order.
        int innerBegin = region_[0][1], innerEnd = region_[0][1];
        for (int x = region_[0][0]; x < region_[0][1]; ++x) {
            if (!sample(x, 0).inside()) continue;
            innerBegin = std::min(innerBegin, x);
            innerEnd = x + 1;
        }
        const int innerWidth = std::max(innerEnd - innerBegin, 0);
        // With 10 inside columns from 5 on, the last 10 % 4 = 2 are the tail, which begins at 13.
        // Without inside columns this is the end of the region.
        tailBegin_ = innerBegin + innerWidth - innerWidth % 4;
    }

    /// Whether the resize writes destination voxel (x, y, z).
    bool writes(int x, int y, int z) const {
        const int at[3] = {x, y, z};
        for (int axis = 0; axis < 3; ++axis) {
            // The upper bound is exclusive.
            if (at[axis] < region_[axis][0] || at[axis] >= region_[axis][1]) return false;
        }
        return true;
    }

    bool empty() const {
        return std::ranges::any_of(region_, [](const auto& r) { return r[0] >= r[1]; });
    }

    /// The voxel at destination coordinates (x, y, z) of the region.
    T operator()(int x, int y, int z) const {
        const AxisSample sx = sample(x, 0), sy = sample(y, 1), sz = sample(z, 2);
        if (mode_ == InterpNearest) return src_(sx.index, sy.index, sz.index);
        // The frame depends on x and y alone; positions near the ends in z are handled separately
        // by each mode.
        const bool frame = !sx.inside() || !sy.inside();
        if (mode_ == InterpLinear) {
            if constexpr (std::is_same_v<T, uint8_t>) return linear8u(sx, sy, sz, frame);
            return linear(sx, sy, sz, frame);
        }
        float p[4];
        // Planes outside the source are replaced by the nearest one through tap(), so cubic needs
        // no special cases along z.
        for (int k = 0; k < 4; ++k) p[k] = cubicXY(x, sx, sy, sz.tap(k));
        const auto& w = sz.weights;
        if (frame)
            return borderRounded<T>(((w[0] * p[0] + w[1] * p[1]) + w[2] * p[2]) + w[3] * p[3]);
        return innerRounded<T>((w[0] * p[0] + w[1] * p[1]) + (w[2] * p[2] + w[3] * p[3]));
    }

private:
    AxisSample sample(int i, int axis) const {
        return sampleAxis(i, factor_[axis], shift_[axis], size_[axis], mode_);
    }

    float at(int x, int y, int z) const { return float(src_(x, y, z)); }

    // Linear, 16u and 32f

    T linear(const AxisSample& sx, const AxisSample& sy, const AxisSample& sz, bool frame) const {
        // Used where z is clamped: one plane is read and rounded directly, without a blend along
        // z.
        const auto single = [&](int plane) {
            if (frame) {
                const auto [a, b, t] = framePair(sx, sy, plane);
                return borderRounded<T>(a + (b - a) * t);
            }
            const float r0 = rowLinearX(sx, sy.index, plane),
                        r1 = rowLinearX(sx, sy.index + 1, plane);
            return innerRounded<T>((r1 - r0) * sy.fraction + r0);
        };
        if (sz.group == AxisSample::kLowClamp) return single(0);
        if (sz.group == AxisSample::kHighClamp) return single(sz.size - 1);
        // Both plane values stay unrounded floats until the blend along z, and z is inside here,
        // so index + 1 exists.
        const float f0 = linearXY(sx, sy, sz.index, frame),
                    f1 = linearXY(sx, sy, sz.index + 1, frame);
        const float w = sz.fraction;
        // The frame adds the far plane first and the interior the near one; together with the two
        // rounding functions this keeps their results distinct.
        return frame ? borderRounded<T>(w * f1 + (1 - w) * f0)
                     : innerRounded<T>((1 - w) * f0 + w * f1);
    }

    // Needs sx to be inside, because it reads index + 1 without clamping.
    float rowLinearX(const AxisSample& sx, int row, int plane) const {
        const float a = at(sx.index, row, plane), b = at(sx.index + 1, row, plane);
        return a + (b - a) * sx.fraction;
    }

    float linearXY(const AxisSample& sx, const AxisSample& sy, int plane, bool frame) const {
        if (frame) {
            const auto [a, b, t] = framePair(sx, sy, plane);
            // Weights both voxels, unlike the a + (b - a) * t used for a single plane, and may
            // differ from it in the last bit.
            return (1 - t) * a + t * b;
        }
        const float r0 = rowLinearX(sx, sy.index, plane), r1 = rowLinearX(sx, sy.index + 1, plane);
        return (r1 - r0) * sy.fraction + r0;
    }

    struct Pair {
        float a, b, t;
    };

    /// The two voxels that a linear frame pixel blends: along x in a band row, along y in a band
    /// column.
    Pair framePair(const AxisSample& sx, const AxisSample& sy, int plane) const {
        const int width = sx.size, height = sy.size;
        // Rows are tested first, so a corner counts as part of a band row. There both clamped
        // columns are the same voxel and the fraction has no effect.
        if (!sy.inside()) {
            const int row = sy.group == AxisSample::kLowClamp ? 0 : height - 1;
            const int a = std::clamp(sx.index, 0, width - 1);
            const int b = std::clamp(sx.index + 1, 0, width - 1);
            return {at(a, row, plane), at(b, row, plane), sx.fraction};
        }
        const int column = sx.group == AxisSample::kLowClamp ? 0 : width - 1;
        return {at(column, sy.index, plane), at(column, sy.index + 1, plane), sy.fraction};
    }

    // Linear, 8u

    T linear8u(const AxisSample& sx, const AxisSample& sy, const AxisSample& sz, bool frame) const {
        // Integer blend with weights that add up to 16384, rounded by half of the divisor. For 10
        // and 20 at weight 4096, a shift of 14 gives 13, while a shift of 8 gives 800, which is
        // 12.5 with six extra bits.
        const auto blend = [](int a, int b, int w, int shift) {
            return (a * (16384 - w) + b * w + (1 << (shift - 1))) >> shift;
        };
        // Already rounded to whole 8-bit values, so a frame voxel between two planes is rounded
        // twice.
        const auto frameValue = [&](int plane) {
            if (!sy.inside()) {
                const int row = sy.group == AxisSample::kLowClamp ? 0 : sy.size - 1;
                const int a = std::clamp(sx.index, 0, sx.size - 1);
                const int b = std::clamp(sx.index + 1, 0, sx.size - 1);
                return blend(src_(a, row, plane), src_(b, row, plane), sx.fixed, 14);
            }
            const int column = sx.group == AxisSample::kLowClamp ? 0 : sx.size - 1;
            return blend(src_(column, sy.index, plane), src_(column, sy.index + 1, plane), sy.fixed,
                         14);
        };
        const auto rowX = [&](int row, int plane) {
            return blend(src_(sx.index, row, plane), src_(sx.index + 1, row, plane), sx.fixed, 8);
        };
        // The shift of 14 removes just the weight's scale, so the six extra bits of rowX survive
        // until the blend along z.
        const auto innerXY = [&](int plane) {
            return blend(rowX(sy.index, plane), rowX(sy.index + 1, plane), sy.fixed, 14);
        };
        const auto single = [&](int plane) {
            if (frame) return T(frameValue(plane));
            // This is the last pass for a clamped z, so it drops the weight's 14 bits and the six
            // extra ones together.
            const int v = blend(rowX(sy.index, plane), rowX(sy.index + 1, plane), sy.fixed, 20);
            return T(std::clamp(v, 0, 255));
        };
        if (sz.group == AxisSample::kLowClamp) return single(0);
        if (sz.group == AxisSample::kHighClamp) return single(sz.size - 1);
        if (frame) return T(blend(frameValue(sz.index), frameValue(sz.index + 1), sz.fixed, 14));
        return T(std::clamp(blend(innerXY(sz.index), innerXY(sz.index + 1), sz.fixed, 20), 0, 255));
    }

    // Cubic

    /// Source row `row` along x at a destination column, every tap clamped.
    float cubicRow(const AxisSample& sx, int row, int plane) const {
        const auto& w = sx.weights;
        const auto s = [&](int k) { return at(sx.tap(k), row, plane); };
        return ((w[2] * s(2) + w[1] * s(1)) + w[3] * s(3)) + w[0] * s(0);
    }

    /// Source row `row` at a band column, the weights of taps on one voxel merged.
    float cubicColumn(const AxisSample& sx, int row, int plane) const {
        const auto& w = sx.weights;
        const int last = sx.size - 1;
        const auto s = [&](int c) { return at(std::clamp(c, 0, last), row, plane); };
        switch (sx.group) {
            case AxisSample::kLowClamp: return ((w[0] + w[1]) + w[2]) * s(0) + w[3] * s(1);
            case AxisSample::kLowNear: return ((w[0] + w[1]) * s(0) + w[2] * s(1)) + w[3] * s(2);
            case AxisSample::kHighNear:
                return (w[0] * s(last - 2) + w[1] * s(last - 1)) + (w[2] + w[3]) * s(last);
            default: return w[0] * s(last - 1) + ((w[1] + w[2]) + w[3]) * s(last);
        }
    }

    // Band rows come first and include the corners, then band columns, then the interior. x itself
    // is needed only to tell the interior's tail.
    float cubicXY(int x, const AxisSample& sx, const AxisSample& sy, int plane) const {
        const auto& u = sy.weights;
        const auto r = [&](int row) {
            return cubicRow(sx, std::clamp(row, 0, sy.size - 1), plane);
        };
        switch (sy.group) {
            case AxisSample::kLowClamp: return ((u[0] + u[1]) + u[2]) * r(0) + u[3] * r(1);
            case AxisSample::kLowNear: return ((u[0] + u[1]) * r(0) + u[2] * r(1)) + u[3] * r(2);
            case AxisSample::kHighNear:
            case AxisSample::kHighClamp:
                return ((u[0] * r(sy.tap(0)) + u[1] * r(sy.tap(1))) + u[2] * r(sy.tap(2))) +
                       u[3] * r(sy.tap(3));
            default: break;
        }
        if (!sx.inside()) {
            // Row offsets -1 to 2 need no clamp, since sy is inside at this point.
            const auto c = [&](int k) { return cubicColumn(sx, sy.index + k, plane); };
            return ((u[2] * c(1) + u[1] * c(0)) + u[3] * c(2)) + u[0] * c(-1);
        }
        // The interior: rows along x, then their blend along y.
        float rows[4];
        for (int k = 0; k < 4; ++k) {
            const auto& w = sx.weights;
            const int row = sy.index - 1 + k;
            float p[4];
            for (int t = 0; t < 4; ++t) p[t] = at(sx.index - 1 + t, row, plane) * w[t];
            // Columns in the tail pair taps 0 with 2 and 1 with 3, the others 0 with 1 and 2 with
            // 3. The sums can differ in the last bit.
            rows[k] =
                x >= tailBegin_ ? (p[0] + p[2]) + (p[1] + p[3]) : (p[0] + p[1]) + (p[2] + p[3]);
        }
        return (rows[0] * u[0] + rows[1] * u[1]) + (rows[2] * u[2] + rows[3] * u[3]);
    }

    // Held by reference, so the source must outlive this object.
    const Voxels<T>& src_;
    std::array<double, 3> factor_, shift_;
    Interpolation mode_;
    int size_[3];
    // First voxel and end, exclusive, for x, y and z.
    std::array<std::array<int, 2>, 3> region_;
    int tailBegin_;
};

}  // namespace kvtr::test
