// The one sampler behind the volume warp and the volume remap. The two differ only in where their
// points come from: the warp steps them in doubles, and the remap reads them from maps of floats.
#pragma once

#include "volume/sampling/point_run.h"
#include "volume/sampling/source.h"

namespace kvtr {

/// Writes the source's value at each point of the run to consecutive elements of `dst`, which
/// needs no alignment.
template <class T, class Real>
using Sampler = void (*)(const SourceVolume<T>& source, const PointRun<Real>& run, T* dst);

/// The sampler of a valid mode, or of a lower one if the whole source is too small for its taps.
template <class T, class Real>
Sampler<T, Real> chooseSampler(Interpolation mode, VolumeSize sourceSize);

}  // namespace kvtr
