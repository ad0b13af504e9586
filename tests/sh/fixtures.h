// States, directions and evaluations in fenced memory of exactly the documented size.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "kvtr.h"
#include "support/fenced.h"
#include "support/values.h"

namespace kvtr::test {

inline constexpr SHType kBothTypes[] = {SHTypeDirect, SHTypeRecurrent};
inline constexpr double kPi = std::numbers::pi;

// Asks the library for the size, so that a fence can stand right behind the last byte it claims to
// need. A refusal is reported and leaves 0, as ASSERT cannot be used in a function that returns a
// value.
inline int32_t stateSize(uint32_t maxOrder, SHType type) {
    int32_t size = 0;
    EXPECT_EQ(kvtrSHGetSize_32f(maxOrder, type, &size), StatusOk);
    return size;
}

// Owns the memory of a state. A recurrent state stores pointers into its own bytes, so it must be
// used at the address where it was initialised.
struct State {
    Fenced<uint8_t> bytes;

    explicit State(SHType type, uint32_t maxOrder = 15, Fence fence = {})
        : bytes(stateSize(maxOrder, type), fence) {
        EXPECT_EQ(kvtrSHInit_32f(get(), maxOrder, type), StatusOk);
    }

    SHState* get() const { return reinterpret_cast<SHState*>(bytes.data()); }

    // Of a recurrent state.
    const float* tableA() const { return reinterpret_cast<const float**>(bytes.data())[1]; }
    // The third pointer-sized slot. The 16 bytes of a direct state do not reach that far.
    const float* tableB() const { return reinterpret_cast<const float**>(bytes.data())[2]; }
};

using Vector = std::array<float, 3>;

// z must lie in [-1, 1], or the radius is NaN. The length is 1 only up to the rounding to float.
inline Vector unitVector(double z, double azimuth) {
    const double radius = std::sqrt(1 - z * z);
    return {float(radius * std::cos(azimuth)), float(radius * std::sin(azimuth)), float(z)};
}

// Uniform z and azimuth spread the directions evenly over the sphere. The count is the seed, so
// equal counts give equal directions.
inline std::vector<Vector> randomUnitVectors(size_t count) {
    Random random(count);
    std::vector<Vector> vectors(count);
    for (Vector& v : vectors) {
        // Drawn in a statement of its own: two draws within one argument list could happen in
        // either order.
        const double z = random.real(-1, 1);
        v = unitVector(z, random.real(0, 2 * kPi));
    }
    return vectors;
}

struct Points {
    int32_t count;
    // Each array is exactly count long, and count is declared first because their sizes come from
    // it.
    Fenced<float> x, y, z;

    explicit Points(const std::vector<Vector>& vectors)
        : count(int32_t(vectors.size())), x(count), y(count), z(count) {
        for (int32_t i = 0; i < count; ++i) {
            x[i] = vectors[i][0];
            y[i] = vectors[i][1];
            z[i] = vectors[i][2];
        }
    }
    explicit Points(const Vector& vector) : Points(std::vector{vector}) {}

    std::vector<float> basis(uint32_t order, const State& state) const {
        const Fenced<float> dst(size_t(count) * (order + 1) * (order + 1));
        EXPECT_EQ(kvtrSH_32f(x.data(), y.data(), z.data(), count, dst.data(), order, state.get()),
                  StatusOk);
        return dst.values();
    }

    // Needs no state. Direction i starts at (2 * l + 1) * i.
    std::vector<float> band(uint32_t l) const {
        const Fenced<float> dst(size_t(count) * (2 * l + 1));
        EXPECT_EQ(kvtrSHBand_32f(x.data(), y.data(), z.data(), count, dst.data(), l), StatusOk);
        return dst.values();
    }
};

// Tells -0 from 0 and lets a NaN equal itself, which comparing floats does not.
inline std::vector<uint32_t> allBits(const std::vector<float>& values) {
    std::vector<uint32_t> bits;
    for (float value : values) bits.push_back(bitsOf(value));
    return bits;
}

/// The factor that makes Y(l, m) orthonormal, with the Condon-Shortley sign.
inline double normalisingFactor(int l, int m) {
    // Dividing by l - |m| + 1 up to l + |m| stands for a ratio of factorials without forming
    // either. For l = 2, m = 1: 10 / (4 pi) / 2 / 3 = 0.1326, and the result is -0.3642.
    double square = (m == 0 ? 1 : 2) * (2 * l + 1) / (4 * kPi);
    for (int k = l - std::abs(m) + 1; k <= l + std::abs(m); ++k) square /= k;
    // For odd negative m the remainder is -1, hence the comparison with 0.
    return m % 2 == 0 ? std::sqrt(square) : -std::sqrt(square);
}

/// The m-th derivative of the Legendre polynomial of degree l.
inline double legendreDerivative(int l, int m, double z) {
    // Starts at degree m, where the derivative is the constant 1 * 3 * ... * (2m - 1), and climbs
    // to l. For l = 2, m = 1 the one step gives 3z. Needs l >= m; a smaller l would return the
    // constant, not 0.
    double below = 0, value = 1;
    for (int k = 1; k <= m; ++k) value *= 2 * k - 1;
    for (int n = m + 1; n <= l; ++n) {
        const double next = ((2 * n - 1) * z * value - (n + m - 1) * below) / (n - m);
        below = value;
        value = next;
    }
    return value;
}

}  // namespace kvtr::test
