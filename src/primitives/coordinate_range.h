// Comparing floating-point coordinates with integer bounds.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kvtr {

/// The coordinates from one index to another, both included.
template <class Real>
struct CoordinateRange {
    Real low, high;

    /// Not every index above 2^24 is a float. Such a bound moves inward, which keeps the test
    /// exact.
    CoordinateRange(int32_t first, int32_t last) : low(Real(first)), high(Real(last)) {
        constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
        if (double(low) < first) low = std::nextafter(low, kInfinity);
        if (double(high) > last) high = std::nextafter(high, -kInfinity);
    }

    /// For one coordinate or four. NaN lies in no range.
    auto holds(auto a) const { return (a >= low) & (a <= high); }
};

}  // namespace kvtr
