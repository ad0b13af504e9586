// The weights of the four cubic modes: the mode's kernel at the distances of the four taps, from
// its polynomials in double precision and stored in single precision.
#pragma once

#include <cstdint>

#include "kvtr.h"

namespace kvtr {

/// Fills four weights per fraction t, for the taps idx - 1, idx, idx + 1 and idx + 2. A NaN gives
/// 1 for all four.
using CubicWeightBuilder = void (*)(const float* fractions, int32_t count, float* weights);

/// For InterpCubic, InterpBSpline, InterpCatmullRom or InterpMitchell.
CubicWeightBuilder cubicWeightBuilder(Interpolation mode);

}  // namespace kvtr
