// Whether an affine map of space can be inverted, and its inverse.
#pragma once

#include <optional>

#include "kvtr.h"

namespace kvtr {

/// The tests that come before all others: a vanishing diagonal along with a vanishing determinant,
/// or rows 1 and 2 that are proportional. NaN fails neither.
bool isPlainlySingular(const AffineCoeffs3D& map);

/// Nothing if the determinant is below 1e-10 in magnitude. NaN goes through into the result.
std::optional<AffineCoeffs3D> inverseOf(const AffineCoeffs3D& map);

}  // namespace kvtr
