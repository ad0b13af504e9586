// The last bits of the basis: known values, and where each evaluation rounds.

#include <set>

#include "fixtures.h"

namespace kvtr::test {
namespace {

TEST(SHRounding, KnownValues) {
    const State direct(SHTypeDirect), recurrent(SHTypeRecurrent);
    const Points pole(Vector{0, 0, 1});
    // Bits are compared because the signs of the zeros are part of the known values. The
    // recurrence and the single band also differ in the last bits of l = 2, m = 0.
    EXPECT_EQ(allBits(pole.basis(3, recurrent)),
              allBits({0.28209481f, -0.f, 0.48860255f, -0.f, 0, -0.f, 0.6307832f, -0.f, -0.f, -0.f,
                       0, 0, 0.74635279f, 0, -0.f, 0}));
    EXPECT_EQ(allBits(pole.band(2)), allBits({0, -0.f, 0.63078314f, -0.f, 0}));
    // Band 0 is a constant, and must stay so even when the coordinates are NaN or infinite.
    EXPECT_EQ(bitsOf(Points(Vector{kNaN, kInfinity, kNaN}).band(0)[0]), 0x3E906EBBu);

    // The index is l * l + l + m. For z = 2 the coordinate goes into the polynomial as it is:
    // index 6 is 0.6307831 * (3 * 4 - 1) / 2 = 3.469307.
    const struct {
        Vector direction;
        int index;
        float value;
    } cases[] = {
        {{0, 0, 1}, 0, 0.28209481f}, {{0, 0, 1}, 2, 0.48860252f},
        {{0, 0, 1}, 6, 0.63078314f}, {{0, 0, 1}, 12, 0.74635267f},
        {{0, 0, 2}, 2, 0.97720504f}, {{0, 0, 2}, 6, 3.4693072f},
        {{0, 0, 2}, 12, 12.687995f}, {{0.6f, 0.8f, 0}, 8, -0.15295680f},
    };
    for (const auto& [direction, index, value] : cases) {
        EXPECT_EQ(Points(direction).basis(3, direct)[index], value) << index;
    }
    // The same harmonic as index 8 above, with other last bits: here the squares of x and y are
    // not rounded to float first.
    EXPECT_EQ(Points(Vector{0.6f, 0.8f, 0}).band(2)[4], -0.15295677f);
}

TEST(SHRounding, RecurrenceKeepsItsOrderOfOperations) {
    const State state(SHTypeRecurrent);
    for (const Vector& v : randomUnitVectors(10)) {
        const auto [x, y, z] = v;
        const auto values = Points(v).basis(15, state);
        // Gives 0 outside the band, which the recurrence needs near its edge: l = 2, m = 1 refers
        // to l = 0, m = 1.
        const auto at = [&](int l, int m) { return abs(m) > l ? 0 : values[l * l + l + m]; };
        for (int l = 2; l <= 15; ++l) {
            // Row l of either table starts at l * (l + 1) / 2 and has an entry for each m from 0
            // to l; m and -m share it.
            const float* a = state.tableA() + l * (l + 1) / 2;
            const float* b = state.tableB() + l * (l + 1) / 2;
            // Exact equality holds only for this grouping: the difference first, then the factor.
            // Below, the factor meets z before it meets the earlier value.
            ASSERT_EQ(at(l, l), (at(l - 1, l - 1) * x - at(l - 1, 1 - l) * y) * a[l]);
            ASSERT_EQ(at(l, -l), (at(l - 1, l - 1) * y + at(l - 1, 1 - l) * x) * a[l]);
            for (int m = 1 - l; m < l; ++m) {
                ASSERT_EQ(at(l, m), a[abs(m)] * z * at(l - 1, m) + b[abs(m)] * at(l - 2, m));
            }
        }
    }
}

/// The exponents of the powers that are held in single precision.
struct Rounding {
    // Applies to powers of x and y from the square up to this exponent. The first powers are
    // floats already.
    int xyUpTo;
    std::set<int> z;
};

// For l = 10 this gives x and y up to the fifth power, and z to the powers 2, 3, 4, 5, 6 and 10.
Rounding roundingOfOneBand(int l) {
    Rounding rounding{(l + 1) / 2, {2}};
    if (l >= 6) rounding.z.insert({3, 4, 6});
    if (l >= 9) rounding.z.insert(5);
    if (l >= 10) rounding.z.insert(10);
    if (l >= 14) rounding.z.insert(8);
    return rounding;
}

using Polynomial = std::array<double, 16>;

Polynomial powersOf(const Vector& v, int axis, const Rounding& rounding) {
    Polynomial p{1, v[axis]};
    for (int k = 2; k <= 15; ++k) {
        // Each power is the product of its two halves, so a rounded factor passes its error on to
        // higher powers: z^5 is z^2 * z^3. The 14th power of z is split as 6 + 8, not 7 + 7, which
        // changes which rounded values enter it.
        p[k] = axis == 2 && k == 14 ? p[6] * p[8] : p[k / 2] * p[k - k / 2];
        if (axis == 2 ? rounding.z.contains(k) : k <= rounding.xyUpTo) p[k] = float(p[k]);
    }
    return p;
}

/// By Bonnet's recursion. The coefficients are short binary fractions, and exact.
Polynomial legendreCoefficients(int l) {
    // Entry k is the coefficient of z^k. For n = 2 the step gives 3 / 2 for z^2 and -1 / 2 for the
    // constant.
    Polynomial below{}, p{1};
    for (int n = 1; n <= l; ++n) {
        Polynomial next{};
        for (int k = 0; k <= n; ++k) {
            next[k] = ((k > 0 ? (2 * n - 1) * p[k - 1] : 0) - (n - 1) * below[k]) / n;
        }
        below = p;
        p = next;
    }
    return p;
}

double closedForm(int l, int m, const Vector& v, const Rounding& rounding) {
    const Polynomial x = powersOf(v, 0, rounding), y = powersOf(v, 1, rounding);
    const Polynomial z = powersOf(v, 2, rounding), coefficients = legendreCoefficients(l);
    const int n = abs(m);

    double sectoral = 0, binomial = 1;
    // Expands (x + iy)^n, with k as the power of y. Even k make up the real part, for m >= 0, and
    // odd k the imaginary part, for m < 0; signs follow the powers of i. So m = 2 gives x^2 - y^2
    // and m = -3 gives 3x^2 y - y^3. The binomial is advanced in the loop header so that continue
    // does not skip it.
    for (int k = 0; k <= n; binomial = binomial * (n - k) / (k + 1), ++k) {
        if (k % 2 != (m < 0)) continue;
        // These three take x * y out as a common factor, so lower and differently rounded powers
        // enter. Here n is even and k odd, so neither exponent falls below 0.
        const bool factored = m == -2 || m == -4 || m == -8;
        const double monomial = factored ? x[1] * y[1] * x[n - k - 1] * y[k - 1] : x[n - k] * y[k];
        sectoral += (k % 4 < 2 ? binomial : -binomial) * monomial;
    }

    double legendre = 0;
    // Differentiating z^(k + n) n times leaves z^k times (k + 1) ... (k + n). Steps of two
    // suffice, as a Legendre polynomial has powers of one parity.
    for (int k = l - n; k >= 0; k -= 2) {
        double coefficient = coefficients[k + n];
        for (int i = 1; i <= n; ++i) coefficient *= k + i;
        // Odd powers are formed as z times the even power below, except for l = 9, |m| = 4, which
        // takes them from the table.
        legendre += coefficient * (k % 2 == 0 || (l == 9 && n == 4) ? z[k] : z[1] * z[k - 1]);
    }
    return normalisingFactor(l, m) * sectoral * legendre;
}

// A power that is rounded otherwise moves a value by far more than its one final rounding.
TEST(SHRounding, ClosedFormsRoundOnlyTheirPowersAndTheResult) {
    const Rounding directRounding{8, {2, 3, 4, 5, 6, 8}};
    const auto vectors = randomUnitVectors(20);
    const Points points(vectors);
    const auto direct = points.basis(15, State(SHTypeDirect));
    for (int l = 0; l <= 15; ++l) {
        const auto band = points.band(l);
        const Rounding bandRounding = roundingOfOneBand(l);
        for (int i = 0; i < points.count; ++i) {
            for (int m = -l; m <= l; ++m) {
                const auto isRounded = [&](float value, const Rounding& rounding) {
                    const double exact = closedForm(l, m, vectors[i], rounding);
                    // Rounding to the nearest float moves a value by at most 2^-24 of its size.
                    // The small constant leaves room for the error of the double computation
                    // itself.
                    return std::abs(value - exact) <= std::abs(exact) * 0x1p-24 + 1e-10;
                };
                ASSERT_TRUE(isRounded(direct[256 * i + l * l + l + m], directRounding))
                    << l << " " << m;
                ASSERT_TRUE(isRounded(band[(2 * l + 1) * i + l + m], bandRounding))
                    << l << " " << m;
            }
        }
    }
}

}  // namespace
}  // namespace kvtr::test
