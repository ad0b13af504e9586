// The five methods and the edge band from their definitions, in double precision.
#pragma once

#include <cmath>
#include <numbers>

#include "slots.h"

namespace kvtr::test {

// The index is already clamped, so several taps of one window may name the same edge pixel.
struct Tap {
    int32_t index;
    double weight;
};

// At 0 the quotient would be 0 / 0, so its limit of 1 is given directly.
inline double lanczosKernel(double d) {
    const auto sinc = [](double u) {
        return u == 0 ? 1 : std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
    };
    return sinc(d) * sinc(d / 3);
}

// Holds for distances from 0 to 2 only, which a radius of 2 guarantees. At 0.5 it gives 0.1875 -
// 0.625 + 1 = 9/16.
inline double catmullRomKernel(double d) {
    return d < 1 ? 1.5 * d * d * d - 2.5 * d * d + 1 : -0.5 * d * d * d + 2.5 * d * d - 4 * d + 2;
}

/// The taps within `radius` of a coordinate, with the edge repeated and the weights normalised.
inline std::vector<Tap> kernelTaps(double c, int32_t last, int radius, double kernel(double)) {
    std::vector<Tap> taps;
    double sum = 0;
    // Truncation equals rounding down here because coordinates are clamped to the region first.
    // For 0.5 and a radius of 2 the loop covers -1 to 2, which become pixels 0, 0, 1 and 2.
    for (int32_t i = int32_t(c) - radius + 1; i <= int32_t(c) + radius; ++i) {
        // The weight uses the distance to the tap before clamping; only the pixel that is read
        // moves to the edge.
        taps.push_back({std::clamp(i, 0, last), kernel(std::abs(c - i))});
        sum += taps.back().weight;
    }
    for (Tap& tap : taps) tap.weight /= sum;
    return taps;
}

// Near an edge the window shifts inwards instead of repeating pixels: at 0.5 it is still 0 to 3.
// This needs last >= 3, or the bounds of the clamp would cross.
inline std::vector<Tap> lagrangeTaps(double c, int32_t last) {
    const int32_t first = std::clamp(int32_t(c) - 1, 0, last - 3);
    std::vector<Tap> taps;
    for (int32_t i = first; i < first + 4; ++i) {
        double weight = 1;
        // The factor for j == i is left out, as it would divide by zero. At 1.5 tap 0 gets -0.5 *
        // 0.25 * 0.5 = -1/16.
        for (int32_t j = first; j < first + 4; ++j) weight *= i == j ? 1 : (c - j) / (i - j);
        taps.push_back({i, weight});
    }
    return taps;
}

inline std::vector<Tap> tapsOf(Remap2DMethod method, double c, int32_t last) {
    using enum Remap2DMethod;
    switch (method) {
        case Nearest: return {{int32_t(c + 0.5), 1}};
        case Linear: return kernelTaps(c, last, 1, [](double d) { return 1 - d; });
        case Cubic: return lagrangeTaps(c, last);
        case CatmullRom: return kernelTaps(c, last, 2, catmullRomKernel);
        default: return kernelTaps(c, last, 3, lanczosKernel);
    }
}

/// The taps of a pixel, and the share of its old value. A rejected pixel has no taps.
struct Recipe {
    // Empty rows mark a rejected pixel, and checkSlot relies on that.
    std::vector<Tap> columns, rows;
    double oldShare = 1;

    Recipe(const Slot& slot, ImageSize source, PixelBounds region, Point p) {
        const double x = std::clamp<double>(p.x, region.xMin, region.xMax), dx = std::abs(p.x - x);
        const double y = std::clamp<double>(p.y, region.yMin, region.yMax), dy = std::abs(p.y - y);
        // A NaN coordinate makes dx or dy a NaN, fails this test and the next, and so ends up
        // rejected.
        if (dx == 0 && dy == 0) {
            // The window is limited by the image, not by the region, so taps may lie outside the
            // region.
            columns = tapsOf(slot.method, x, source.width - 1);
            rows = tapsOf(slot.method, y, source.height - 1);
            oldShare = 0;
        } else if (slot.smooth && dx <= 1 && dy <= 1) {
            // The band repeats one pixel without interpolating. At (-0.25, 4.6) that is column 0
            // of row 4, with weight 0.75.
            columns = {{int32_t(x), 1 - dx}};
            rows = {{int32_t(y), 1 - dy}};
            // At a corner with both distances 0.5 the edge keeps a quarter, and the old value gets
            // 0.75.
            oldShare = 1 - (1 - dx) * (1 - dy);
        }
    }

    template <class T>
    double value(const Picture<T>& src, int channel, double old) const {
        double sum = old * oldShare;
        for (const Tap& row : rows) {
            for (const Tap& column : columns) {
                sum += src(column.index, row.index, channel) * column.weight * row.weight;
            }
        }
        // Kernels with negative weights can overshoot the type's range. The lower bound is
        // lowest() because min() is a positive number for floats.
        return std::clamp<double>(sum, std::numeric_limits<T>::lowest(),
                                  std::numeric_limits<T>::max());
    }
};

}  // namespace kvtr::test
