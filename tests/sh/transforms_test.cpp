/*
 * Checks the transforms between samples at given directions and harmonic coefficients, for one
 * channel, three planes and interleaved triples. The parameterised tests take the basis from the
 * library and ask for exactly equal results, so they judge how the products are summed, not the
 * basis itself. The other two call the transforms on chosen input: one looks at zero samples, the
 * other projects a known function with a quadrature and evaluates it again at other directions.
 */
#include "fixtures.h"
#include "primitives/arrays.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

using Channels = std::array<std::vector<float>, 3>;

Channels randomChannels(Random& random, size_t size) {
    return {random.elements<float>(size), random.elements<float>(size),
            random.elements<float>(size)};
}

// Value 7 is channel 1 of element 2.
std::vector<float> interleave(const Channels& channels) {
    std::vector<float> values(3 * channels[0].size());
    for (size_t i = 0; i < values.size(); ++i) values[i] = channels[i % 3][i / 3];
    return values;
}

struct Planes {
    Fenced<float> first, second, third;
    // Points into this object's own arrays, so it must be declared after them.
    float* pointers[3] = {first.data(), second.data(), third.data()};

    explicit Planes(const Channels& c) : first(c[0]), second(c[1]), third(c[2]) {}
    Channels values() const { return {first.values(), second.values(), third.values()}; }
};

/// Random samples and coefficients, and the basis that joins them.
class SHTransforms : public testing::TestWithParam<std::tuple<SHType, int, int>> {
protected:
    // Members are initialised in the order of declaration, and later ones use earlier ones: basis
    // needs points, order and state, and the coefficients are drawn after the samples. The state
    // is made for order 15 even when the test uses a lower order.
    const State state{std::get<0>(GetParam())};
    const int order = std::get<1>(GetParam()), size = (order + 1) * (order + 1);
    const int count = std::get<2>(GetParam());
    const Points points{randomUnitVectors(count)};
    const float *x = points.x.data(), *y = points.y.data(), *z = points.z.data();
    const std::vector<float> basis = points.basis(order, state);
    Random random{1};
    const Channels samples = randomChannels(random, count);
    const Channels coefficients = randomChannels(random, size);
};

// 35 directions are eight groups of four and three more; order 0 leaves a single coefficient.
INSTANTIATE_TEST_SUITE_P(, SHTransforms,
                         testing::Combine(testing::ValuesIn(kBothTypes), testing::Values(0, 2, 15),
                                          testing::Values(1, 35)));

TEST_P(SHTransforms, ForwardAccumulatesInDirectionOrder) {
    // Starts from random coefficients, as the forward transform adds to what the destination
    // holds.
    Channels expected = coefficients;
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < count; ++i) {
            // Float addition depends on its order, so the exact comparison below requires that
            // each coefficient receives the directions one after another, from the first to the
            // last.
            for (int k = 0; k < size; ++k) expected[c][k] += basis[i * size + k] * samples[c][i];
        }
    }

    // The three destinations start with the same coefficients, so one expectation serves all three
    // layouts.
    const Planes src(samples), c1(coefficients), c3(coefficients), p3(coefficients);
    const Fenced<float> packed(interleave(samples));
    ASSERT_EQ(
        kvtrSHTFwd_32f_C1I(x, y, z, src.pointers[0], count, c1.pointers[0], order, state.get()),
        StatusOk);
    ASSERT_EQ(kvtrSHTFwd_32f_C3P3I(x, y, z, packed.data(), count, c3.pointers, order, state.get()),
              StatusOk);
    ASSERT_EQ(kvtrSHTFwd_32f_P3I(x, y, z, src.pointers, count, p3.pointers, order, state.get()),
              StatusOk);
    EXPECT_EQ(c1.first.values(), expected[0]);
    EXPECT_EQ(c3.values(), expected);
    EXPECT_EQ(p3.values(), expected);
    EXPECT_EQ(core.allocations, 0);
}

TEST_P(SHTransforms, InverseOverwritesWithDotProducts) {
    Channels expected = samples;
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < count; ++i) {
            // Uses the library's own dot product: a plain loop might add in another order and end
            // in other last bits.
            ownArrayDot_32f(&basis[i * size], coefficients[c].data(), size, &expected[c][i]);
        }
    }

    // The destinations begin with random samples instead of zeros, so a transform that added to
    // them would be caught.
    const Planes src(coefficients), c1(samples), p3(samples);
    const Fenced<float> c3(interleave(samples));
    ASSERT_EQ(
        kvtrSHTInv_32f_C1(src.pointers[0], order, x, y, z, c1.pointers[0], count, state.get()),
        StatusOk);
    ASSERT_EQ(kvtrSHTInv_32f_P3(src.pointers, order, x, y, z, p3.pointers, count, state.get()),
              StatusOk);
    ASSERT_EQ(kvtrSHTInv_32f_P3C3(src.pointers, order, x, y, z, c3.data(), count, state.get()),
              StatusOk);
    EXPECT_EQ(c1.first.values(), expected[0]);
    EXPECT_EQ(p3.values(), expected);
    EXPECT_EQ(c3.values(), interleave(expected));
    EXPECT_EQ(core.allocations, 0);
}

TEST(SHProjection, ZeroSampleAddsPlusZeroWhateverItsDirection) {
    const State state(SHTypeRecurrent);
    // With NaN coordinates, multiplying the basis by a zero sample would give NaN. The samples
    // include -0, which must act like +0.
    const float bad = kNaN, zeros[3] = {-0.0f, 0, -0.0f};
    // Starting from -0 makes the addition visible: -0 plus +0 is +0, while adding -0, or nothing,
    // would leave -0.
    const std::vector<float> start(9, -0.0f), cleared(9, 0.0f);
    const Planes c1({start, start, start}), c3({start, start, start});
    kvtrSHTFwd_32f_C1I(&bad, &bad, &bad, zeros, 1, c1.pointers[0], 2, state.get());
    kvtrSHTFwd_32f_C3P3I(&bad, &bad, &bad, zeros, 1, c3.pointers, 2, state.get());
    EXPECT_EQ(allBits(c1.first.values()), allBits(cleared));
    for (const auto& channel : c3.values()) EXPECT_EQ(allBits(channel), allBits(cleared));
}

/// Gauss-Legendre in z and equal steps in azimuth: exact for products of two bands up to 15.
struct Quadrature {
    std::vector<Vector> directions;
    std::vector<float> weights;

    Quadrature() {
        // 16 Gauss nodes are exact up to degree 31, and two bands of 15 need 30. The 32 steps
        // likewise resolve the azimuth frequencies up to 30.
        constexpr int kRings = 16, kSteps = 32;
        for (int ring = 0; ring < kRings; ++ring) {
            // A close first guess for a root of the Legendre polynomial of degree 16, refined by
            // the six Newton steps below.
            double z = std::cos(kPi * (ring + 0.75) / (kRings + 0.5));
            // Captures z by reference, so each call gives the derivative at the current z, both
            // during the refinement and for the weight.
            const auto slope = [&] { return legendreDerivative(kRings, 1, z); };
            for (int i = 0; i < 6; ++i) z -= legendreDerivative(kRings, 0, z) / slope();
            for (int step = 0; step < kSteps; ++step) {
                directions.push_back(unitVector(z, 2 * kPi * step / kSteps));
                // The Gauss weight 2 / ((1 - z^2) P'^2) times the azimuth step 2 pi / 32. All
                // weights together come to 4 pi, the area of the sphere.
                weights.push_back(float(4 * kPi / kSteps / ((1 - z * z) * slope() * slope())));
            }
        }
    }
};

TEST(SHProjection, ReturnsABandLimitedFunction) {
    const Quadrature quadrature;
    const Points nodes(quadrature.directions), probes(randomUnitVectors(50));
    for (const SHType type : kBothTypes) {
        const State state(type);
        // Beyond band 8 the direct type is held to no better than 5e-4, ten times the tolerance
        // used here.
        const int order = type == SHTypeDirect ? 8 : 15;
        // The vector (0.48, -0.6, 0.64) has length 1, so the power stays within [-1, 1]. The
        // function is a polynomial of degree order, so bands 0 to order hold all of it.
        const auto function = [&](const Points& p, int i) {
            return std::pow(0.48 * p.x[i] - 0.6 * p.y[i] + 0.64 * p.z[i], order) + p.x[i] * p.y[i] -
                   p.z[i];
        };

        // Each sample is the weight times the function, which turns the forward sum into the
        // integral over the sphere. The coefficients must start at 0 because that sum is added to
        // them.
        std::vector<float> samples = quadrature.weights, coefficients(256), values(probes.count);
        for (int i = 0; i < nodes.count; ++i) samples[i] *= float(function(nodes, i));
        kvtrSHTFwd_32f_C1I(nodes.x.data(), nodes.y.data(), nodes.z.data(), samples.data(),
                           nodes.count, coefficients.data(), order, state.get());
        kvtrSHTInv_32f_C1(coefficients.data(), order, probes.x.data(), probes.y.data(),
                          probes.z.data(), values.data(), probes.count, state.get());
        // The probes are drawn independently of the nodes, so this tests the function between the
        // sampled directions.
        for (int i = 0; i < probes.count; ++i) ASSERT_NEAR(values[i], function(probes, i), 5e-5);
    }
}

}  // namespace
}  // namespace kvtr::test
