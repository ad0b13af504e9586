#include <gtest/gtest.h>

#include <functional>

#include "support/scripted_core.h"
#include "support/values.h"
#include "volume/resize/volumes.h"

namespace kvtr::test {
namespace {

using VoxelTypes = testing::Types<uint8_t, uint16_t, float>;

constexpr Interpolation kModes[] = {InterpNearest, InterpLinear,     InterpCubic,
                                    InterpBSpline, InterpCatmullRom, InterpMitchell};

/// One resize, described once and run in both forms against the reference. A volume of interest
/// left empty is the whole volume.
struct Case {
    const char* name;
    VolumeSize srcSize, dstSize;
    std::array<double, 3> factor, shift = {};
    Cuboid srcVoi = {}, dstVoi = {};
    Rows rows = {};
};

const Case kCases[] = {
    {"magnified", {7, 6, 5}, {11, 9, 8}, {1.5, 1.5, 1.5}},
    {"reduced and moved", {13, 11, 9}, {9, 8, 5}, {0.6, 0.7, 0.5}, {0.3, -0.2, 0.1}},
    {.name = "volumes of interest, bottom up",
     .srcSize = {12, 10, 9},
     .dstSize = {16, 12, 10},
     .factor = {1.7, 0.9, 2.1},
     .shift = {-1.25, 0.5, -2},
     .srcVoi = {2, 1, 3, 7, 50, 4},
     .dstVoi = {3, 2, 1, 12, 9, 8},
     .rows = {.padding = 3, .bottomUp = true}},
    {.name = "identity",
     .srcSize = {9, 8, 7},
     .dstSize = {9, 8, 7},
     .factor = {1, 1, 1},
     .rows = {.fence = {.atStart = true}}},
    {"one voxel wide", {1, 5, 4}, {4, 7, 6}, {3, 1.2, 1.4}},
    {"two voxels high", {6, 2, 3}, {7, 6, 7}, {1.1, 2.5, 2.2}, {0.2, 0, 0}},
    {.name = "three voxels each",
     .srcSize = {3, 3, 3},
     .dstSize = {6, 5, 3},
     .factor = {2, 1.6, 0.8},
     .rows = {.padding = 1}},
    {"one plane", {6, 5, 1}, {8, 7, 4}, {1.3, 1.3, 4}},
    {"magnified by 50", {3, 4, 2}, {150, 48, 10}, {50, 12, 5}},
    {"long rows", {41, 3, 3}, {77, 3, 2}, {1.9, 1, 0.6}, {0, 0, 0.4}},
};

Cuboid orWhole(Cuboid voi, VolumeSize size) {
    return voi.width > 0 ? voi : Cuboid{0, 0, 0, size.width, size.height, size.depth};
}

template <class T>
struct Resize {
    explicit Resize(const Case& resize) : c(resize), random(7) {
        source.size = c.srcSize;
        source.values =
            random.elements<T>(size_t(c.srcSize.width) * c.srcSize.height * c.srcSize.depth);
        srcVoi = orWhole(c.srcVoi, c.srcSize);
        dstVoi = orWhole(c.dstVoi, c.dstSize);
    }

    /// The destination after the call: the reference in the region, the old values elsewhere.
    template <class Grid>
    std::vector<T> expected(const Grid& dst, Interpolation mode) const {
        const ResizeReference<T> reference(source, srcVoi, dstVoi, c.factor, c.shift, mode);
        EXPECT_FALSE(reference.empty());
        std::vector<T> values;
        forEachVoxel(c.dstSize, [&](int x, int y, int z) {
            values.push_back(reference.writes(x, y, z) ? reference(x, y, z) : dst(x, y, z));
        });
        return values;
    }

    template <class Grid>
    static std::vector<T> valuesOf(const Grid& grid) {
        std::vector<T> values;
        forEachVoxel(grid.size(), [&](int x, int y, int z) { values.push_back(grid(x, y, z)); });
        return values;
    }

    static void forEachVoxel(VolumeSize size, const auto& visit) {
        for (int z = 0; z < size.depth; ++z) {
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) visit(x, y, z);
            }
        }
    }

    template <class Grid>
    void fill(const Grid& grid, const auto& value) const {
        forEachVoxel(grid.size(), [&](int x, int y, int z) { grid(x, y, z) = T(value(x, y, z)); });
    }

    int32_t bufferSize(Interpolation mode) const {
        int32_t size = -1;
        EXPECT_EQ(kvtrResizeGetBufSize(srcVoi, dstVoi, 1, mode, &size), StatusOk);
        return size;
    }

    Status runPlanes(Interpolation mode, const Volume<T>& src, const Volume<T>& dst) const {
        const Fenced<uint8_t> buffer = workBuffer(bufferSize(mode));
        return kResizePV<T>(src.planes(), c.srcSize, src.step(), srcVoi, dst.planes(), dst.step(),
                            dstVoi, c.factor[0], c.factor[1], c.factor[2], c.shift[0], c.shift[1],
                            c.shift[2], mode, buffer.data());
    }

    Status runBlock(Interpolation mode, const Block<T>& src, const Block<T>& dst) const {
        const Fenced<uint8_t> buffer = workBuffer(bufferSize(mode));
        return kResizeV<T>(src.origin(), c.srcSize, src.step(), src.planeStep(), srcVoi,
                           dst.origin(), dst.step(), dst.planeStep(), dstVoi, c.factor[0],
                           c.factor[1], c.factor[2], c.shift[0], c.shift[1], c.shift[2], mode,
                           buffer.data());
    }

    /// Both forms of every mode against the reference.
    void expectReferenceResults() {
        const auto sourceValue = [&](int x, int y, int z) { return source(x, y, z); };
        const Volume<T> planes(c.srcSize, c.rows), dstPlanes(c.dstSize, c.rows);
        const Block<T> block(c.srcSize, c.rows), dstBlock(c.dstSize, c.rows);
        fill(planes, sourceValue);
        fill(block, sourceValue);
        for (const Interpolation mode : kModes) {
            SCOPED_TRACE(testing::Message() << "mode " << mode);
            random.fill(dstPlanes);
            fill(dstBlock, std::cref(dstPlanes));
            const std::vector<T> wanted = expected(dstPlanes, mode);
            ASSERT_EQ(runPlanes(mode, planes, dstPlanes), StatusOk);
            EXPECT_EQ(valuesOf(dstPlanes), wanted) << "plane array";
            ASSERT_EQ(runBlock(mode, block, dstBlock), StatusOk);
            EXPECT_EQ(valuesOf(dstBlock), wanted) << "block";
        }
    }

    const Case& c;
    Random random;
    Voxels<T> source;
    Cuboid srcVoi, dstVoi;
};

template <class T>
class VolumeResize : public testing::Test {};
TYPED_TEST_SUITE(VolumeResize, VoxelTypes);

TYPED_TEST(VolumeResize, AgreesWithTheReference) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Resize<TypeParam>(c).expectReferenceResults();
    }
    EXPECT_EQ(core.allocations, 0);
}

}  // namespace
}  // namespace kvtr::test
