// The values of the basis, against the definition.

#include <algorithm>
#include <complex>

#include "fixtures.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

// Takes the real part of (x + iy)^|m| for m >= 0 and the imaginary part for m < 0, then multiplies
// by a polynomial in z. Nothing divides by the length of v, so it also serves for vectors that are
// not unit. For l = 1, m = -1 it gives -0.4886 y.
double harmonic(int l, int m, const Vector& v) {
    std::complex<double> power = 1;
    for (int k = 0; k < std::abs(m); ++k) power *= std::complex<double>(v[0], v[1]);
    return normalisingFactor(l, m) * (m < 0 ? power.imag() : power.real()) *
           legendreDerivative(l, std::abs(m), v[2]);
}

/// What kvtr.h promises for SHTypeDirect.
double closedFormError(int l) {
    return l <= 5 ? 1e-6 : l <= 8 ? 3e-5 : l <= 11 ? 5e-4 : 1e-2;
}

TEST(SHBasis, EveryBandKeepsItsAccuracy) {
    // With the 50 added below, 200 directions: the added ones start at the pole z = 1 and end
    // about 0.34 radians from it.
    auto vectors = randomUnitVectors(150);
    // The errors are largest near the poles.
    for (int i = 0; i < 50; ++i) vectors.push_back(unitVector(std::cos(0.007 * i), i));
    const Points points(vectors);
    const auto direct = points.basis(15, State(SHTypeDirect));
    const auto recurrent = points.basis(15, State(SHTypeRecurrent));
    for (int l = 0; l <= 15; ++l) {
        const auto band = points.band(l);
        for (int i = 0; i < points.count; ++i) {
            for (int m = -l; m <= l; ++m) {
                const double exact = harmonic(l, m, vectors[i]);
                // Order 15 gives 256 values per direction. Band l starts at l * l with m = -l, so
                // l = 2, m = -1 is value 5.
                const int k = 256 * i + l * l + l + m;
                ASSERT_NEAR(recurrent[k], exact, 1e-5) << l << " " << m;
                ASSERT_NEAR(direct[k], exact, closedFormError(l)) << l << " " << m;
                ASSERT_NEAR(band[(2 * l + 1) * i + l + m], exact, closedFormError(l))
                    << l << " " << m;
            }
        }
    }
    EXPECT_EQ(core.allocations, 0);
}

// The vector is about 2.41 long, so normalising it first would shrink band 1 by that factor. The
// test divides by the harmonic because values differ widely in size, so v must be a vector at
// which none of them vanishes.
TEST(SHBasis, DirectionsAreNotNormalised) {
    const Vector v{0.5f, -1.25f, 2};
    for (const SHType type : kBothTypes) {
        const auto values = Points(v).basis(15, State(type));
        for (int l = 0; l <= 15; ++l) {
            for (int m = -l; m <= l; ++m) {
                ASSERT_NEAR(values[l * l + l + m] / harmonic(l, m, v), 1, 1e-4) << l << " " << m;
            }
        }
    }
}

TEST(SHBasis, ValuesDependOnNeitherCountNorOrder) {
    // Covers counts below, at and above a group of four: 7 and 9 leave three and one over.
    for (const size_t count : {1, 2, 3, 4, 7, 9}) {
        const auto vectors = randomUnitVectors(count);
        const Points points(vectors);
        for (const SHType type : kBothTypes) {
            std::vector<std::vector<float>> alone;
            // Each direction is evaluated by itself, to order 15 with a state for order 15. A
            // lower order, with a state made for just that order, must give the first (order +
            // 1)^2 of these values, for example nine for order 2.
            for (const Vector& v : vectors) alone.push_back(Points(v).basis(15, State(type)));
            for (int order = 0; order <= 15; ++order) {
                std::vector<float> expected;
                for (const auto& values : alone) {
                    std::copy_n(values.begin(), (order + 1) * (order + 1), back_inserter(expected));
                }
                ASSERT_EQ(allBits(points.basis(order, State(type, order))), allBits(expected))
                    << "type " << type << ", count " << count << ", order " << order;
            }
        }
    }
}

TEST(SHBasis, AnOutputTooLargeForTheCachesHoldsTheSameValues) {
    // 8195 directions of order 15 take more than 8 MiB, on a 16-byte boundary, and end in a group
    // of four with one spare lane.
    const auto vectors = randomUnitVectors(8195);
    for (const SHType type : kBothTypes) {
        std::vector<float> inPieces;
        // A piece of 1000 directions fills about 1 MB. As 1000 is a multiple of four, the groups
        // of four fall on the same directions as in the single call, and the last piece of 195
        // also ends with three.
        for (size_t first = 0; first < vectors.size(); first += 1000) {
            const std::vector piece(
                vectors.begin() + ptrdiff_t(first),
                vectors.begin() + ptrdiff_t(std::min(first + 1000, vectors.size())));
            const auto values = Points(piece).basis(15, State(type));
            inPieces.insert(inPieces.end(), values.begin(), values.end());
        }
        EXPECT_EQ(allBits(Points(vectors).basis(15, State(type))), allBits(inPieces)) << type;
    }
}

}  // namespace
}  // namespace kvtr::test
