/*
 * Checks the image warp's entry: the order of its refusals, what it writes back and how much it
 * allocates. The fixture holds a source and a destination of four planes and a Call that succeeds;
 * its tests change that call or a copy and pass it to run(). The shared core state counts
 * allocations and can make one fail, so the allocation tests reset it before each run. The last
 * test sends three element types through the one-channel function.
 */
#include "support/scripted_core.h"
#include "warp2d/pictures.h"

namespace kvtr::test {
namespace {

/// The arguments of a call that succeeds, for a test to spoil.
struct Call {
    std::array<const uint8_t*, 4> srcPlanes;
    std::array<uint8_t*, 4> dstPlanes;
    // A null array needs a flag of its own, since data() of these arrays is never null.
    bool nullSrc = false, nullDst = false;
    ImageSize srcSize{6, 5};
    ImageRect srcRoi{0, 0, 6, 5}, dstRoi{0, 0, 8, 7};
    AffineCoeffs2D map = kIdentity;
    Interpolation mode = InterpCubic | InterpSmoothEdge;
};

class WarpEntry : public testing::Test {
protected:
    WarpEntry() {
        Random(1).fill(src.elements());
        std::copy_n(src.elements().planes(), 4, valid.srcPlanes.begin());
        std::copy_n(dst.elements().planes(), 4, valid.dstPlanes.begin());
    }

    // The call isn't const because the warp writes the clipped source rectangle back into it.
    Status run(Call& call) const {
        return ownWarpAffine2D(call.nullSrc ? nullptr : call.srcPlanes.data(), call.srcSize, 6,
                               call.srcRoi, call.nullDst ? nullptr : call.dstPlanes.data(), 8,
                               call.dstRoi, formatOf(src), call.map, call.mode);
    }

    const Picture<uint8_t> src{kP4, {6, 5}}, dst{kP4, {8, 7}};
    const std::vector<uint8_t> untouched = dst.elements().values();
    Call valid;
};

TEST_F(WarpEntry, RefusesInOrderAndWritesNothing) {
    // Singular maps turn up at two stages. The first two have determinants of 5e-11 in size and
    // are refused before the rectangles are compared. The later ones get past that: beside 1e20 a
    // corner's own offset is lost, 5 * 1e308 overflows, and a NaN determinant fails no comparison.
    const struct {
        Status status;
        void (*spoil)(Call&);
    } faults[] = {
        {StatusNullPointer, [](Call& c) { c.nullSrc = true; }},
        {StatusNullPointer, [](Call& c) { c.nullDst = true; }},
        {StatusBadSize, [](Call& c) { c.srcSize.height = 0; }},
        {StatusBadSize, [](Call& c) { c.srcRoi.y = -1; }},
        {StatusBadSize, [](Call& c) { c.srcRoi.width = 0; }},
        {StatusBadSize, [](Call& c) { c.dstRoi.x = -1; }},
        {StatusBadSize, [](Call& c) { c.dstRoi.height = 0; }},
        {StatusBadInterpolation, [](Call& c) { c.mode = InterpBSpline | InterpSmoothEdge; }},
        {StatusBadInterpolation, [](Call& c) { c.mode = InterpMitchell; }},
        {StatusBadInterpolation, [](Call& c) { c.mode = InterpLanczos; }},
        {StatusNullPointer, [](Call& c) { c.srcPlanes[3] = nullptr; }},
        {StatusNullPointer, [](Call& c) { c.dstPlanes[0] = nullptr; }},
        {StatusSingularTransform, [](Call& c) { c.map = {1, 1, 0, 1, 1 + 5e-11, 0}; }},
        {StatusSingularTransform, [](Call& c) { c.map = {0, 1e-5, 0, 5e-6, 0, 0}; }},
        {StatusNoRectIntersection, [](Call& c) { c.srcRoi.x = 6; }},
        {StatusNoRectIntersection, [](Call& c) { c.srcRoi.y = 5; }},
        {StatusBadQuadrangle, [](Call& c) { c.srcRoi.x = 5; }},
        {StatusBadQuadrangle, [](Call& c) { c.srcSize.height = 1; }},
        {StatusSingularTransform, [](Call& c) { c.map.a02 = 1e20; }},  // The corners coincide.
        {StatusSingularTransform, [](Call& c) { c.map.a00 = 1e308; }},
        {StatusSingularTransform, [](Call& c) { c.map.a10 = kNaN; }},
        {StatusSingularTransform, [](Call& c) { c.map.a12 = kInfinity; }},
        {StatusNoQuadIntersection, [](Call& c) { c.map.a12 = 6.5; }},
    };
    Call withLaterFaults = valid;
    for (size_t i = std::size(faults); i-- > 0;) {
        Call alone = valid;
        faults[i].spoil(alone);
        faults[i].spoil(withLaterFaults);
        // The run gets a copy, because it could clip srcRoi and so disturb the faults still to be
        // added.
        Call together = withLaterFaults;
        EXPECT_EQ(run(alone), faults[i].status) << i;
        EXPECT_EQ(run(together), faults[i].status) << i;
    }
    EXPECT_EQ(dst.elements().values(), untouched);
    EXPECT_EQ(core.allocations, 0);
}

TEST_F(WarpEntry, ReportsTheClippedSourceRectangleAndKeepsThePlaneArray) {
    Call call = valid;
    // 2 + INT32_MAX doesn't fit in 32 bits, so the clipping can't rest on that sum. What remains
    // is 6 - 2 columns and 5 - 1 rows.
    call.srcRoi = {2, 1, INT32_MAX, 100};
    EXPECT_EQ(run(call), StatusOk);
    EXPECT_EQ(call.srcRoi.width, 4);
    EXPECT_EQ(call.srcRoi.height, 4);
    EXPECT_EQ(call.dstPlanes, valid.dstPlanes);
}

TEST_F(WarpEntry, AllocatesOnlyTheSpansAndTheCubicWorkBuffer) {
    for (const Interpolation mode : kModes) {
        core = {};
        valid.mode = mode | InterpSmoothEdge;
        EXPECT_EQ(run(valid), StatusOk);
        EXPECT_EQ(core.allocations, mode == InterpCubic ? 2 : 1);
        // The peak is 40 bytes, or 104 for the cubic, which holds both of its buffers at the same
        // time.
        EXPECT_EQ(core.peakBytes, 8 * 5 + (mode == InterpCubic ? 8 * 8 : 0));
        EXPECT_EQ(core.liveBytes, 0);
    }
}

TEST_F(WarpEntry, ReportsAFailedAllocationAndWritesNothing) {
    // The valid call is cubic, so it has a second allocation to fail. The first must then be
    // freed, and no pixel may be written before both have succeeded.
    for (const int64_t failing : {1, 2}) {
        core = {.failingAllocation = failing};
        EXPECT_EQ(run(valid), StatusNoMemory);
        EXPECT_EQ(core.liveBytes, 0);
        EXPECT_EQ(dst.elements().values(), untouched);
    }
}

// An identity warp must copy the source exactly. The 9 x 9 rectangle is clipped to its 5 x 4
// pixels.
template <class T>
void expectBridgeCopies() {
    const Image<T> src({5, 4}), dst({5, 4}, {.padding = 1});
    Random(1).fill(src);
    EXPECT_EQ(
        ownWarpAffine2D_C1<T>(src.origin(), src.size(), src.step(), {0, 0, 9, 9}, dst.origin(),
                              dst.step(), {0, 0, 5, 4}, kIdentity, InterpNearest),
        StatusOk);
    EXPECT_EQ(dst.values(), src.values());
}

TEST(WarpBridges, ChooseTheFormatOfTheirElementType) {
    expectBridgeCopies<uint8_t>();
    expectBridgeCopies<uint16_t>();
    expectBridgeCopies<float>();
}

}  // namespace
}  // namespace kvtr::test
