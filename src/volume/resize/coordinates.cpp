#include "volume/resize/coordinates.h"

#include <cmath>

#include "primitives/convert.h"
#include "volume/resize/cubic_weights.h"

namespace kvtr {
namespace {

/// The nearest voxel, kept inside the source whatever the factor.
int32_t nearestIndex(const ResizeAxis& axis, int32_t k) {
    return truncateToInt(clamp(axis.nearestPosition(k), 0.0, double(axis.srcSize - 1)));
}

/// A source position, index and fraction. Positions beyond the voxel before or after the source,
/// which only factors far below 1 can give, are taken as those voxels.
struct Sample {
    double u;
    int32_t index;

    Sample(const ResizeAxis& axis, int32_t k) {
        u = clamp(axis.position(k), -1.0, double(axis.srcSize));
        index = std::min(truncateToInt(std::floor(u)), axis.srcSize - 1);
    }

    double fraction() const { return u - index; }
};

/// In the order of the groups, so that the low groups take a coordinate first.
void count(Bands& bands, double u, int32_t srcSize, bool cubic) {
    if (u < 0) {
        ++bands.lowClamp;
        ++bands.low;
    } else if (cubic && u < 1) {
        ++bands.low;
    } else if (u >= srcSize - 1) {
        ++bands.highClamp;
        ++bands.high;
    } else if (cubic && u >= srcSize - 2) {
        ++bands.high;
    }
}

}  // namespace

AxisTaps fillAxis(const ResizeAxis& axis, const AxisTables& tables, Interpolation mode,
                  bool pairs) {
    AxisTaps taps{
        tables.index, tables.fraction, tables.weights, tables.fixed, axis.count, axis.srcSize, {}};
    if (mode == InterpNearest) {
        for (int32_t k = 0; k < axis.count; ++k) tables.index[k] = nearestIndex(axis, k);
        return taps;
    }
    const bool cubic = mode != InterpLinear;
    for (int32_t k = 0; k < axis.count; ++k) {
        const Sample s(axis, k);
        tables.index[k] = s.index;
        count(taps.bands, s.u, axis.srcSize, cubic);
        if (tables.fraction) tables.fraction[k] = float(s.fraction());
        if (tables.fixed) {
            const auto w = uint16_t(truncateToInt(s.fraction() * 16384 + 0.0000001));
            if (pairs) {
                uint16_t* pair = tables.fixed + 2 * ptrdiff_t{k};
                pair[0] = uint16_t(16384 - w);
                pair[1] = w;
            } else {
                tables.fixed[k] = w;
            }
        }
    }
    if (cubic) cubicWeightBuilder(mode)(tables.fraction, axis.count, tables.weights);
    return taps;
}

}  // namespace kvtr
