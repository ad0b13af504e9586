#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "volume/resize/row_kernels.h"

namespace kvtr::test {
namespace {

TEST(ResizeRounding, InteriorAndFrameEachKeepTheirRule) {
    const float belowHalf = std::nextafter(1.5f, 0.0f),
                belowTwoAndAHalf = std::nextafter(2.5f, 0.0f);
    const struct {
        float value;
        uint16_t inner16u, border16u;
        uint8_t inner8u, border8u;
    } cases[] = {
        // The single-precision sum of the interior reaches the next integer, the double one not.
        {belowHalf, 2, 1, 2, 1},
        {belowTwoAndAHalf, 3, 2, 3, 2},
        {std::nextafter(belowTwoAndAHalf, 0.0f), 2, 2, 2, 2},
        {2.5f, 3, 3, 3, 3},
        {-0.9f, 0, 0, 0, 0},
        {254.5f, 255, 255, 255, 255},
        {300, 300, 300, 255, 255},
        {65534.5f, 65535, 65535, 255, 255},
        {1e9f, 65535, 65535, 255, 255},
        {std::nanf(""), 0, 0, 0, 0},
    };
    for (const auto& [value, inner16u, border16u, inner8u, border8u] : cases) {
        EXPECT_EQ(innerValue<uint16_t>(value), inner16u) << value;
        EXPECT_EQ(borderValue<uint16_t>(value), border16u) << value;
        EXPECT_EQ(innerValue<uint8_t>(value), inner8u) << value;
        EXPECT_EQ(borderValue<uint8_t>(value), border8u) << value;
        // The vector paths round alike.
        uint16_t words[4];
        storeInner(words, std::array{Float4(value)});
        EXPECT_EQ(words[3], inner16u) << value;
        storeBorder(words, Float4(value));
        EXPECT_EQ(words[3], border16u) << value;
    }
}

TEST(ResizeRounding, FixedPointKeepsSixBitsAndRoundsHalvesUp) {
    const std::vector<uint8_t> row{0, 255, 255};
    const std::vector<int32_t> index{0, 1, 1, 0};
    const std::vector<uint16_t> pairs{8192, 8192, 16384, 0, 1, 16383, 16384, 0};
    std::vector<uint16_t> scaled(4);
    ownResizeRowLinearX_8u(row.data(), 4, index.data(), pairs.data(), scaled.data());
    EXPECT_EQ(scaled, (std::vector<uint16_t>{8160, 16320, 16320, 0}));

    const std::vector<uint16_t> half(17, 8160), full(17, 16320);
    std::vector<uint8_t> voxels(17);
    std::vector<uint16_t> kept(17);
    ownResizeRowBlend_8u<20>(voxels.data(), 17, 5000, half.data(), half.data());
    ownResizeRowBlend_8u<14>(kept.data(), 17, 5000, half.data(), half.data());
    EXPECT_EQ(voxels, std::vector<uint8_t>(17, 128));  // 127.5 rounds up
    EXPECT_EQ(kept, half);
    ownResizeRowBlend_8u<20>(voxels.data(), 17, 16384, half.data(), full.data());
    EXPECT_EQ(voxels, std::vector<uint8_t>(17, 255));
}

TEST(ResizeRowKernels, LoadFourColumnsAtOnceOnlyWithinTheRowsTaps) {
    // The first four columns share one load from their first tap; the last four would need a load
    // past the row's last tap, also where that is the last voxel of a row INT32_MAX wide.
    for (const int32_t s : {40, INT32_MAX}) {  // the row's width
        const std::vector<int32_t> linear{s - 12, s - 12, s - 11, s - 11,
                                          s - 3,  s - 3,  s - 2,  s - 2};
        const std::vector<int32_t> cubic{s - 20, s - 20, s - 19, s - 19,
                                         s - 4,  s - 4,  s - 3,  s - 3};
        const std::vector<float> weights(4 * cubic.size());
        LinearQuad linearQuads[2];
        CubicQuad cubicQuads[2];
        EXPECT_EQ(buildLinearQuads(8, linear.data(), linearQuads), 1) << s;
        EXPECT_EQ(buildCubicQuads(8, cubic.data(), weights.data(), cubicQuads), 1) << s;
    }
}

}  // namespace
}  // namespace kvtr::test
