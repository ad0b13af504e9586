// The Lanczos weights from the sine, in double precision.
#pragma once

#include <array>

#include "primitives/cpu_variant.h"

namespace kvtr {

/// The six weights, divided by their sum, of a point that lies t beyond the third tap. Real is
/// float or double. The builds differ in the last bits.
template <CpuVariant Build, class Real>
std::array<double, 6> lanczosSineWeights(Real t);

}  // namespace kvtr
