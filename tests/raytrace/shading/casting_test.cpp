/*
 * Checks the calls that make eye, reflection and shadow rays against the same formulas worked out
 * one ray at a time. The order of the additions follows the path that the block's width or the
 * number of rays selects, since it affects rounding. The shadow cases also pin down which rays are
 * switched off and what is left in their outputs.
 */
#include "raytrace/shading/layouts.h"

namespace kvtr::test {
namespace {

TEST(Casting, ChecksItsArguments) {
    expectChecksOnly(kvtrCastEye_32f);
    expectChecksOnly(kvtrCastReflectionRay_32f);
    expectChecksOnly(kvtrCastShadowSO_32f);
}

TEST(Casting, EyeRaysOfABlock) {
    const float origin[] = {-1.1f, 0.7f, 2.3f};
    const float dx[] = {0.013f, 0.001f, -0.007f}, dy[] = {0.003f, -0.017f, 0.009f};
    // Both blocks hold 56 rays, but only the width of 8 is a multiple of four, so the two take
    // different formulas.
    for (const ImageSize size : {ImageSize{8, 7}, {7, 8}}) {
        Layout rays(size.width * size.height, 1);
        const Packet directions = rays.packet();
        EXPECT_EQ(kvtrCastEye_32f(origin, dx, dy, 3, 5, {16, 10}, directions.data(), size),
                  StatusOk);
        expectSame(directions, rays.mapComponents([&](int c, int32_t i) {
            const int32_t x = i % size.width, y = i / size.width;
            // Block (3, 5) of 16 x 10 pixels starts at x = 48 and y = 50. At width 7, each ray is
            // computed directly from its pixel.
            if (size.width == 7) return (dy[c] * float(y + 50) + origin[c]) + dx[c] * float(x + 48);
            float rowStart = (dy[c] * 50 + origin[c]) + dx[c] * 48;
            // At width 8, the row start is built up by repeated addition, so row 6 carries the
            // rounding of six steps. Multiplying dy by 6 could give other bits.
            for (int32_t row = 0; row < y; ++row) rowStart += dy[c];
            return dx[c] * float(x) + rowStart;
        }));
    }
}

TEST(Casting, Reflections) {
    forEachLayout([](Layout& rays) {
        const Packet incident = rays.packet(), normals = rays.packet(), reflected = rays.packet();
        const int32_t* mask = rays.mask();
        kvtrCastReflectionRay_32f(incident.data(), mask, normals.data(), reflected.data(),
                                  rays.length);
        expectSame(reflected, rays.mapComponents([&](int c, int32_t i) {
            const Triple v = rayOf(incident, i), n = rayOf(normals, i);
            const float t =
                rays.length % 4 == 0 ? dotOf(v, n) : dotOf({v[1], v[2], v[0]}, {n[1], n[2], n[0]});
            return mask[i] < 0 ? 0 : v[c] - n[c] * (2 * t);
        }));
    });
}

TEST(Casting, ShadowRaysSurviveOnTheVisibleSideOnly) {
    // The least absolute dot product that survives. Directions have y = -8, so a normal of kLimit
    // / 8 lands exactly on it and survives, while the next smaller float does not.
    constexpr float kLimit = 0.0017453292f;
    const struct {
        float normalY, reference;
        int32_t mask;
        bool survives;
    } cases[] = {
        {1, -0.5f, 5, true},
        {-1, 0.5f, 0, true},
        {1, 0.5f, 5, false},
        {1, 0, 5, false},
        {1, kNaN, 5, false},
        {kNaN, -1, 5, false},
        {1, -0.5f, -7, false},
        {kLimit / 8, -1, 5, true},
        {std::nextafter(kLimit / 8, 0.0f), -1, 5, false},
    };
    // A group of four and a single ray, all with the direction (1, -8, 2).
    const float light[] = {1, 10, 3};
    for (const auto& [normalY, reference, maskValue, survives] : cases) {
        SCOPED_TRACE(testing::Message() << normalY << " " << reference << " " << maskValue);
        Layout rays(5, 0);
        const auto all = [&](auto value) { return rays.array(std::vector(5, value)); };
        const Packet points{all(2.0f), all(2.0f), all(5.0f)}, directions = rays.packet();
        const Packet normals{all(0.0f), all(normalY), all(0.0f)};
        int32_t* mask = all(maskValue);
        float* dots = rays.plane();
        kvtrCastShadowSO_32f(light, all(reference), normals.data(), points.data(), mask, dots,
                             directions.data(), 5);

        // The direction runs from the light to the point: (2, 2, 5) - (1, 10, 3) = (1, -8, 2). Its
        // dot with the normal is -8 * normalY, which must have the sign of the reference; the
        // absolute value is stored.
        expectSame(dots, std::vector(5, survives ? 8 * std::abs(normalY) : 0));
        expectSame(directions, std::vector(5, survives ? Triple{1, -8, 2} : Triple{}));
        // The group of four overwrites the mask of a ray that was already inactive, so -7 becomes
        // -1, while the single ray keeps its -7.
        EXPECT_EQ(mask[3], survives ? maskValue : -1);
        EXPECT_EQ(mask[4], survives || maskValue < 0 ? maskValue : -1);
    }
}

}  // namespace
}  // namespace kvtr::test
