// From a window sum to a voxel: division, rounding half to even, saturation.
#pragma once

#include <bit>

#include "primitives/convert.h"

namespace kvtr {

enum FilterDivMode {
    FilterDivOne,       ///< The sum as it is.
    FilterDivShift,     ///< A power of two: the exact quotient.
    FilterDivScale,     ///< The sum as a float times the float reciprocal.
    FilterDivQuotient,  ///< The sum divided in double precision.
};

struct FilterDivisor {
    /// `otherwise` is the mode for a `value` that is no positive power of two.
    FilterDivisor(int32_t value, FilterDivMode otherwise)
        : mode(otherwise), divisor(float(value)), scale(1.0f / divisor) {
        if (value > 0 && std::has_single_bit(uint32_t(value))) {
            mode = value == 1 ? FilterDivOne : FilterDivShift;
            shift = std::countr_zero(uint32_t(value));
            half = value / 2;
        }
    }

    FilterDivMode mode;
    int32_t shift = 0, half = 0;
    float divisor, scale;
};

/// Rounds a quotient. It is clamped first, since it may lie beyond 32 bits.
template <class Real>
auto roundQuotient(Real quotient) {
    return roundToInt(clamp(quotient, Real(INT16_MIN), Real(INT16_MAX)));
}

/// The rounded quotient of one sum or of four, still to be saturated.
template <class Sum>
[[gnu::always_inline]] inline Sum ownFilterRoundSum_16s(Sum sum, const FilterDivisor& by) {
    using Single = std::conditional_t<Scalar<Sum>, float, Float4>;
    using Double = std::conditional_t<Scalar<Sum>, double, Double4>;
    if (by.mode == FilterDivShift) {
        // The half is added to the remainder alone, where it cannot overflow.
        const Sum floor = sum >> by.shift, remainder = sum & (2 * by.half - 1);
        return floor + ((remainder + (floor & 1) + (by.half - 1)) >> by.shift);
    }
    if (by.mode == FilterDivScale) return roundQuotient(Single(sum) * by.scale);
    if (by.mode == FilterDivQuotient) return roundQuotient(Double(sum) / double(by.divisor));
    return sum;
}

}  // namespace kvtr
