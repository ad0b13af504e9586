/*
 * Picks a sampling function from a table, after lowering the mode to one whose taps the shortest
 * side of the source has room for.
 */
#include "volume/sampling/sampler.h"

#include "volume/sampling/nearest.h"
#include "volume/sampling/tricubic.h"
#include "volume/sampling/trilinear.h"

namespace kvtr {
namespace {

/// Indexed by the interpolation code.
template <class T, class Real>
constexpr Sampler<T, Real> kSamplers[] = {
    nullptr,
    sampleNearest<T, Real>,
    sampleLinear<T, Real>,
    nullptr,
    sampleCubic<T, Real, CubicKernelTableLagrange>,
    sampleCubic<T, Real, CubicKernelTableBSpline>,
    sampleCubic<T, Real, CubicKernelTableCatmullRom>,
    sampleCubic<T, Real, CubicKernelTableMitchell>,
};

// A side of 3 turns a cubic mode into linear, and a side of 1 turns every mode into nearest.
constexpr Interpolation lowered(Interpolation mode, int32_t side) {
    if (side < 2) return InterpNearest;
    return side < 4 && isCubic(mode) ? InterpLinear : mode;
}

}  // namespace

template <class T, class Real>
Sampler<T, Real> chooseSampler(Interpolation mode, VolumeSize sourceSize) {
    // The mode is an unchecked index, and entries 0 and 3 are null, so callers must validate it
    // first. A thin box inside a large volume lowers nothing.
    return kSamplers<T, Real>[lowered(mode, shortestSide(sourceSize))];
}

template Sampler<uint8_t, float> chooseSampler(Interpolation, VolumeSize);
template Sampler<uint16_t, float> chooseSampler(Interpolation, VolumeSize);
template Sampler<float, float> chooseSampler(Interpolation, VolumeSize);
template Sampler<uint8_t, double> chooseSampler(Interpolation, VolumeSize);
template Sampler<uint16_t, double> chooseSampler(Interpolation, VolumeSize);
template Sampler<float, double> chooseSampler(Interpolation, VolumeSize);

}  // namespace kvtr
