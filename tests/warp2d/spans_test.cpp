/*
 * Checks which pixel centres of each row a quadrilateral covers within a box. spansOf runs the
 * engine's span function and turns its rows into text, which the test compares with short
 * literals. Each outline is tried in both directions, and the direction must not change the
 * result.
 */
#include "warp2d/spans.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kvtr::test {
namespace {

// Corners run clockwise as seen with y pointing down, which matches Orientation::Clockwise.
Quad2D upright(double left, double top, double right, double bottom) {
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

/// Each row as "y:xStart-xEnd", or as "y:" if it is empty.
std::string spansOf(const Quad2D& quad, PixelBounds box, Orientation orientation) {
    CoveredRows covered;
    const Status status = ownWarpAffine2DGetSpans(quad, box, orientation, covered);
    // The rows are read only after StatusOk; a miss and any other status become distinct words.
    if (status != StatusOk) return status == StatusNoQuadIntersection ? "none" : "error";
    std::ostringstream text;
    for (int32_t y = covered.yFirst; y <= covered.yLast; ++y) {
        // Spans are stored from the first covered row, so row y sits at y - yFirst.
        const WarpAffine2DSpan span = covered.spans[y - covered.yFirst];
        text << (y == covered.yFirst ? "" : " ") << y << ":";
        // A start beyond the end marks an empty row. The diamond around x = 4.5 has one at its tip
        // in row 1, which touches no centre.
        if (span.xStart <= span.xEnd) text << span.xStart << "-" << span.xEnd;
    }
    return text.str();
}

TEST(WarpSpans, HoldTheCentresInsideOrOnTheOutlineInEitherOrientation) {
    const PixelBounds wide{0, 0, 20, 20};
    const Quad2D diamond{{{4, 1}, {6, 3}, {4, 5}, {2, 3}}};
    // Box bounds are inclusive: {2, 4, 5, 5} yields columns 2 to 5 of rows 4 and 5. An edge 5e-14
    // past a centre still counts that pixel, while 2e-13 drops it and turns 3-7 into 4-6.
    const struct {
        Quad2D quad;
        PixelBounds box;
        const char* spans;
    } cases[] = {
        {upright(3, 1, 7, 3), wide, "1:3-7 2:3-7 3:3-7"},
        {upright(-9, -9, 30, 30), {2, 4, 5, 5}, "4:2-5 5:2-5"},
        {diamond, wide, "1:4-4 2:3-5 3:2-6 4:3-5 5:4-4"},
        {{{{4.5, 1}, {6.5, 3}, {4.5, 5}, {2.5, 3}}}, wide, "1: 2:4-5 3:3-6 4:4-5 5:"},
        // The tolerance of a row's ends.
        {upright(3 + 5e-14, 1, 7 - 5e-14, 1.5), wide, "1:3-7"},
        {upright(3 + 2e-13, 1, 7 - 2e-13, 1.5), wide, "1:4-6"},
        // Clipped to an octagon, a row, a column and a point.
        {{{{4, 0.5}, {6.5, 3}, {4, 5.5}, {1.5, 3}}}, {2, 1, 6, 5}, "1:4-4 2:3-5 3:2-6 4:3-5 5:4-4"},
        {diamond, {0, 2, 20, 2}, "2:3-5"},
        {diamond, {3, 0, 3, 20}, "2:3-3 3:3-3 4:3-3"},
        {diamond, {6, 0, 20, 20}, "3:6-6"},
        // Beside the box, past its corner, and between two columns or rows.
        {diamond, {7, 0, 20, 20}, "none"},
        {diamond, {0, 0, 20, 0}, "none"},
        {diamond, {6, 4, 20, 20}, "none"},
        {upright(4.2, 1, 4.8, 9), wide, "none"},
        {upright(1, 4.2, 9, 4.8), wide, "none"},
    };
    for (const auto& [quad, box, spans] : cases) {
        EXPECT_EQ(spansOf(quad, box, Orientation::Clockwise), spans);
        // Swapping the corners in pairs keeps the outline but reverses its direction, so the
        // orientation passed must change with it.
        const Quad2D mirrored{quad[1], quad[0], quad[3], quad[2]};
        EXPECT_EQ(spansOf(mirrored, box, Orientation::Anticlockwise), spans);
    }
}

}  // namespace
}  // namespace kvtr::test
