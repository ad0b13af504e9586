// Powers of a coordinate. Which of them are rounded to single precision decides the last bits of
// the closed forms, and their accuracy: the polynomials of the high bands cancel heavily.
#pragma once

#include <cstdint>

#include "primitives/vector.h"
#include "sh/layout.h"

namespace kvtr {

/// A set of exponents: k is bit k.
using Exponents = uint32_t;

constexpr Exponents exponent(int32_t k) {
    return 1u << k;
}

constexpr Exponents exponentsUpTo(int32_t k) {
    return exponent(k + 1) - 1;
}

/// The powers that are rounded to single precision. Every other one is the exact product of two of
/// these.
struct RoundedPowers {
    Exponents xy, z;
};

inline constexpr RoundedPowers kDirectRounding{exponentsUpTo(8), exponentsUpTo(6) | exponent(8)};

/// The rule of band l when it is evaluated alone.
constexpr RoundedPowers oneBandRounding(int32_t l) {
    const Exponents z = exponentsUpTo(l < 6 ? 2 : 6) | exponent(10) | (l < 14 ? 0 : exponent(8));
    return {exponentsUpTo((l + 1) / 2), z};
}

class Powers {
public:
    explicit Powers(Float4 p) {
        rounded_[1] = p;
        values_[1] = Double4(p);
    }

    /// Forms power K from the powers Low and K - Low, which must be rounded ones.
    template <Exponents Rounded, int32_t K, int32_t Low = K / 2>
    void form() {
        static_assert((Rounded & exponent(Low)) != 0 && (Rounded & exponent(K - Low)) != 0);
        if constexpr ((Rounded & exponent(K)) != 0) {
            rounded_[K] = rounded_[Low] * rounded_[K - Low];
            values_[K] = Double4(rounded_[K]);
        } else {
            values_[K] = values_[Low] * values_[K - Low];
        }
    }

    /// Power 0, power 1 or one that has been formed.
    Double4 operator[](int32_t k) const { return k == 0 ? 1.0 : values_[k]; }

private:
    Float4 rounded_[kMaxSHOrder + 1];
    Double4 values_[kMaxSHOrder + 1];
};

}  // namespace kvtr
