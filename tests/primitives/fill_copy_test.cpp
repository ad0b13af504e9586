/*
 * Compares copies and fills with the expected bytes across sizes, alignments and row layouts. The
 * streaming routines are called directly for small blocks, while the array routines get a block
 * large enough to pass their thresholds. Plane copies run through both ownResizeCopyPlane and
 * streamRows with the same steps, and both must give the same pixels.
 */
#include "primitives/fill_copy.h"

#include <gtest/gtest.h>

#include "support/images.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

TEST(FillCopy, StreamingWritesExactlyItsBytesAtEveryAlignment) {
    Random random(1);
    // The sizes lie on and around multiples of 64, so that some blocks hold no whole 64-byte line
    // and others leave a few bytes at either end.
    for (const size_t size : {1, 15, 63, 64, 65, 127, 128, 200}) {
        for (size_t gap = 0; gap < 64; ++gap) {
            const Fenced<uint8_t> src(random.elements<uint8_t>(size)), dst(size, {.gap = gap});
            streamRows(src.data(), 0, dst.data(), 0, size, 1);
            ASSERT_EQ(dst.values(), src.values());
            streamZero(dst.data(), size);
            ASSERT_EQ(dst.values(), std::vector<uint8_t>(size));
        }
    }
}

TEST(FillCopy, BlocksAboveTheThresholdsGiveTheSameBytes) {
    // 600,001 is 9375 * 64 + 1, which leaves a single byte after the last full 64 bytes.
    const size_t size = 600'001;
    const Fenced<uint8_t> src(Random(2).elements<uint8_t>(size)), dst(size, {.gap = 3});
    EXPECT_EQ(ownArrayCopy_8u(src.data(), dst.data(), size), dst.data());
    EXPECT_EQ(dst.values(), src.values());
    EXPECT_EQ(ownArrayZero_8u(dst.data(), size), dst.data());
    EXPECT_EQ(dst.values(), std::vector<uint8_t>(size));
}

TEST(PlaneCopy, FollowsBothSteps) {
    const Rows arrangements[] = {{}, {.padding = 3}, {.bottomUp = true}};
    const ImageSize size{75, 4};
    for (const Rows from : arrangements) {
        for (const Rows to : arrangements) {
            const Image<uint16_t> src(size, from), dst(size, to), streamed(size, to);
            Random(3).fill(src);
            EXPECT_EQ(ownResizeCopyPlane(src.origin(), src.step(), dst.origin(), dst.step(), size),
                      StatusOk);
            EXPECT_EQ(dst.values(), src.values());
            // The row length is in bytes here: 75 pixels of 2 bytes make 150.
            streamRows(src.origin(), src.step(), streamed.origin(), streamed.step(), 150,
                       size.height);
            EXPECT_EQ(streamed.values(), src.values());
        }
    }
}

TEST(PlaneCopy, RefusesInOrderAndWritesNothing) {
    const float src = 1;
    float dst = 2;
    // The width of 0 is wrong too, so these calls also show that pointers are checked before the
    // size.
    EXPECT_EQ(ownResizeCopyPlane<float>(nullptr, 4, &dst, 4, {0, 1}), StatusNullPointer);
    EXPECT_EQ(ownResizeCopyPlane<float>(&src, 4, nullptr, 4, {0, 1}), StatusNullPointer);
    EXPECT_EQ(ownResizeCopyPlane(&src, 4, &dst, 4, {0, 1}), StatusBadSize);
    EXPECT_EQ(ownResizeCopyPlane(&src, 4, &dst, 4, {1, 0}), StatusBadSize);
    EXPECT_EQ(dst, 2);
}

}  // namespace
}  // namespace kvtr::test
