// The integer polynomials and the constants of the closed forms, derived at compile time from
//
//     Y(l, m) = K(l, m) S(m)(x, y) D(l, |m|)(z),
//
// where K normalises, S(m) is the real part of (x + iy)^m for m >= 0 and the imaginary part of
// (x + iy)^|m| for m < 0, and D(l, k) is the k-th derivative of the Legendre polynomial P(l).
#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <numeric>

#include "sh/layout.h"

namespace kvtr {

constexpr int64_t binomial(int32_t n, int32_t k) {
    int64_t result = 1;
    for (int32_t i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

constexpr long double factorial(int32_t n) {
    return n < 2 ? 1 : n * factorial(n - 1);
}

/// (-1)^n.
constexpr int32_t alternatingSign(int32_t n) {
    return n % 2 == 0 ? 1 : -1;
}

/// Newton's iteration, which falls towards the root from above until rounding stops it.
constexpr long double constantSqrt(long double square) {
    long double root = square + 1;
    while (true) {
        const long double next = (root + square / root) / 2;
        if (next >= root) return root;
        root = next;
    }
}

/// K(l, m) for m >= 0, with the Condon-Shortley sign.
constexpr long double normalisation(int32_t l, int32_t m) {
    const long double zonal = (2 * l + 1) / (4 * std::numbers::pi_v<long double>);
    const long double square = (m == 0 ? 1 : 2) * zonal * factorial(l - m) / factorial(l + m);
    return alternatingSign(m) * constantSqrt(square);
}

/// The coefficient of x^(m - k) y^k in (x + iy)^m: in the real part for even k, in the imaginary
/// part for odd k.
constexpr double sectoralCoefficient(int32_t m, int32_t k) {
    return double(alternatingSign(k / 2) * binomial(m, k));
}

/// K(l, m) D(l, m) as `scale` times a polynomial whose integer coefficients share no factor.
struct LegendreForm {
    double scale;
    int32_t terms;
    std::array<int64_t, kMaxSHOrder / 2 + 1> coefficients;  ///< Entry k belongs to z^(l - m - 2k).
};

constexpr LegendreForm legendreForm(int32_t l, int32_t m) {
    // 2^l P(l) has the terms (-1)^k C(l, k) C(2l - 2k, l) z^(l - 2k), and m derivatives turn z^n
    // into m! C(n, m) z^(n - m).
    LegendreForm form{.scale = 0, .terms = (l - m) / 2 + 1, .coefficients = {}};
    int64_t common = 0;
    for (int32_t k = 0; k < form.terms; ++k) {
        form.coefficients[k] = alternatingSign(k) * binomial(l, k) * binomial(2 * l - 2 * k, l) *
                               binomial(l - 2 * k, m);
        common = std::gcd(common, form.coefficients[k]);
    }
    for (int64_t& coefficient : form.coefficients) coefficient /= common;
    form.scale = double(normalisation(l, m) * factorial(m) * common / (1 << l));
    return form;
}

}  // namespace kvtr
