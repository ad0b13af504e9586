/*
 * Runs the packet arithmetic on many layouts of rays and compares it with formulas worked out one
 * ray at a time. A Layout supplies the planes, the mask and the length, and tells whether the wide
 * path applies. The formulas spell out the grouping of products and the handling of inactive rays,
 * because the paths differ in both. Several calls overwrite an input, so their expected values are
 * computed before the call.
 */
#include "raytrace/shading/layouts.h"

namespace kvtr::test {
namespace {

TEST(PacketArithmetic, ChecksItsArguments) {
    expectChecksOnly(kvtrAddMulMul_32f_AC1P3IM);
    expectChecksOnly(kvtrDistAttenuationSO_32f_M);
    expectChecksOnly(kvtrDiv_32f_C1IM);
    expectChecksOnly(kvtrDotChangeNorm_32f_IM);
    expectChecksOnly(kvtrDot_32f_P3C1M);
    expectChecksOnly(kvtrMul_32f_C1IM);
    expectChecksOnly(kvtrMul_32f_C1P3IM);
}

TEST(PacketArithmetic, AddMulMul) {
    forEachLayout([](Layout& rays) {
        const float k[] = {0.3f, -1.7f, 2.9f}, *w = rays.plane();
        const Packet src = rays.packet(), sums = rays.packet();
        const int32_t* mask = rays.mask();
        const int32_t head = reinterpret_cast<uintptr_t>(w) % 16 == 0 ? 0 : 3;
        // The elements from head up to tail form whole groups of four. With length 10 and head 3,
        // tail is 10 - 7 % 4 = 7, so 3 to 6 are one group and the rest are handled singly.
        const int32_t tail = rays.length - (rays.length - head) % 4;
        const auto expected = rays.mapComponents([&](int c, int32_t i) {
            const float sum = sums[c][i], s = src[c][i];
            // The wide path multiplies by the weight first and the general path by k first, which
            // can round differently.
            if (rays.isWide()) return mask[i] < 0 ? sum : sum + (s * w[i]) * k[c];
            // Adding 0.0f changes only a sum of -0.0f, which becomes +0.0f. Inactive rays inside a
            // group go through this addition, while those before or after it are left as they are.
            if (mask[i] < 0) return i >= head && i < tail ? sum + 0.0f : sum;
            return sum + (s * k[c]) * w[i];
        });
        EXPECT_EQ(kvtrAddMulMul_32f_AC1P3IM(k, w, src.data(), mask, sums.data(), rays.length),
                  StatusOk);
        expectSame(sums, expected);
    });
}

TEST(PacketArithmetic, DistanceIsAtLeastOne) {
    forEachLayout([](Layout& rays) {
        const float origin[] = {1, -2, 3};
        const Packet points = rays.packet();
        int32_t* mask = rays.mask();
        float* distances = rays.plane();
        // Puts ray 0 at a squared distance of 3 * 0.0625 = 0.1875, below 1. With its mask set
        // active, the result of 1 must come from the lower bound and not from the mask.
        for (int c = 0; c < 3; ++c) points[c][0] = origin[c] + 0.25f;
        mask[0] = 0;
        kvtrDistAttenuationSO_32f_M(origin, points.data(), mask, distances, rays.length);
        expectSame(distances, rays.map([&](int32_t i) {
            const Triple d{points[0][i] - 1, points[1][i] + 2, points[2][i] - 3};
            const float e = dotOf(d, d);
            // A NaN distance becomes 1 on the wide path but stays NaN on the general one.
            return mask[i] < 0 || e < 1 || (std::isnan(e) && rays.isWide()) ? 1 : std::sqrt(e);
        }));
    });
}

TEST(PacketArithmetic, DivisionWarnsOfActiveZeroDivisorsOnly) {
    // Given by its bits because a NaN never equals itself, so the quotients are compared through
    // bitsOf.
    const float invalid = std::bit_cast<float>(0xFFC00000);
    const struct {
        float value, divisor;
        int32_t mask;
        float quotient;
        Status status;
    } cases[] = {
        {1, 3, 0, 1.0f / 3, StatusOk},
        {-1, 3, -1, 0, StatusOk},
        {2, 0, -1, 0, StatusOk},
        {2, -0.0f, 0, kInfinity, StatusDivisionByZero},
        {-2, -0.0f, 0, -kInfinity, StatusDivisionByZero},
        {0, 0, 0, invalid, StatusDivisionByZero},
        {kNaN, 0, 0, invalid, StatusDivisionByZero},
    };
    for (const auto& [value, divisor, maskValue, quotient, status] : cases) {
        // Six values make one group of four and two left over, so index 1 falls in the group and
        // index 4 in the rest.
        for (const int32_t i : {1, 4}) {
            const Fenced values(std::vector(6, 6.0f)), divisors(std::vector(6, 2.0f));
            const Fenced mask(std::vector(6, 0));
            values[i] = value;
            divisors[i] = divisor;
            mask[i] = maskValue;
            EXPECT_EQ(kvtrDiv_32f_C1IM(divisors.data(), mask.data(), values.data(), 6), status);
            EXPECT_EQ(bitsOf(values[i]), bitsOf(quotient)) << value << " / " << divisor;
            // A neighbour must still be divided, 6 / 2 = 3, even when the call reports a zero
            // divisor.
            EXPECT_EQ(values[5], 3);
        }
    }
}

TEST(PacketArithmetic, DotProductsAndNormalsTurnedAgainstTheRay) {
    forEachLayout([](Layout& rays) {
        const Packet directions = rays.packet(), normals = rays.packet();
        const int32_t* mask = rays.mask();
        float* dots = rays.plane();
        const auto plain = rays.map([&](int32_t i) {
            // An inactive ray gets a dot product of 0, so its normal is not turned below.
            return mask[i] < 0 ? 0 : dotOf(rayOf(directions, i), rayOf(normals, i));
        });
        kvtrDot_32f_P3C1M(directions.data(), normals.data(), mask, dots, rays.length);
        expectSame(dots, plain);

        const auto turned = rays.mapComponents(
            [&](int c, int32_t i) { return plain[i] > 0 ? -normals[c][i] : normals[c][i]; });
        // Needs the dots of the call above as input and updates them in place. A dot of 0.5
        // negates the normal and becomes -0.5; zero and negative dots change nothing.
        kvtrDotChangeNorm_32f_IM(directions.data(), mask, normals.data(), dots, rays.length);
        expectSame(normals, turned);
        expectSame(dots, rays.map([&](int32_t i) { return plain[i] > 0 ? -plain[i] : plain[i]; }));
    });
}

TEST(PacketArithmetic, ProductsClearInactiveRays) {
    forEachLayout([](Layout& rays) {
        const float* factors = rays.plane();
        const int32_t* mask = rays.mask();
        const Packet values = rays.packet();
        const auto product = [&](int c, int32_t i) {
            // Multiplying by 0 keeps the sign: an inactive ray with product -6 gives -0.0f, not
            // +0.0f.
            return (values[c][i] * factors[i]) * float(mask[i] >= 0);
        };
        const auto plane = rays.map([&](int32_t i) { return product(0, i); });
        kvtrMul_32f_C1IM(factors, mask, values[0], rays.length);
        expectSame(values[0], plane);

        // The first component already holds the products of the call above, so it is multiplied a
        // second time. Here the wide path writes a plain +0 for inactive rays.
        const auto packet = rays.mapComponents(
            [&](int c, int32_t i) { return rays.isWide() && mask[i] < 0 ? 0 : product(c, i); });
        kvtrMul_32f_C1P3IM(factors, mask, values.data(), rays.length);
        expectSame(values, packet);
    });
}

}  // namespace
}  // namespace kvtr::test
