/*
 * Checks the search for a node's cheapest split plane at three levels: one sweep over the events
 * of an axis, the choice between axes, and the radix sort of float keys. sweep() runs the variant
 * that suits the events, and its results are held against hand-worked costs and a count at every
 * plane. searchBothWays() builds polygons from a mesh and requires the serial and the threaded
 * search to agree. The sorted sweeps need ascending events, so callers must sort them first.
 */
#include "raytrace/tree/split_search.h"

#include <gtest/gtest.h>

#include <tuple>

#include "raytrace/tree/radix_sort.h"
#include "support/fenced.h"
#include "support/meshes.h"

namespace kvtr::test {
namespace {

using Floats = std::vector<float>;

// Leaves out the cost and `planarUpper`, which the tests compare on their own where they matter.
auto planeOf(const KDTreeSplit& s) {
    return std::tuple(s.axis, s.position, s.lowerCount, s.upperCount);
}

/// In a box from 0 to 10 along x with a section of 2 by 2, a child of length w costs 4 * (w + 1).
KDTreeSplit sweep(Floats starts, Floats ends, Floats planar) {
    const Box box{{0, 0, 0}, {10, 2, 2}};
    const Events events{starts, ends, planar};
    // Planar events have their own sweep. Without them both other variants run and must agree.
    if (!planar.empty()) return ownKDTreeSweepPlanar(events, box, 0);

    const KDTreeSplit split = ownKDTreeSweep(events, box, 0);
    // Reversed only after ownKDTreeSweep is done with the ascending order. The unsorted sweep has
    // to find the same plane without it.
    std::ranges::reverse(starts);
    std::ranges::reverse(ends);
    const KDTreeSplit unsorted = sweepUnsorted(events, box, 0);
    EXPECT_EQ(planeOf(unsorted), planeOf(split));
    EXPECT_EQ(unsorted.cost, split.cost);
    return split;
}

TEST(Sweep, HandWorkedPlanes) {
    // The factor for cutting off empty space. With events at 2 and 8, the plane at 2 leaves a
    // child of length 8, so the cost is 4 * 9 * 0.7. A gap of 1 in 10 gets no discount, hence the
    // plain 40 in the first case.
    const double cut = 0.7f;
    const struct {
        const char* what;
        Floats starts, ends, planar;
        KDTreeSplit expected;
    } cases[] = {
        {"a gap of a tenth is swept", {1}, {9}, {}, {40, 1, 0, 0, 1}},
        {"equal gaps: the low one", {2}, {8}, {}, {36 * cut, 2, 0, 0, 1}},
        {"the wider gap", {2}, {7}, {3}, {64 * cut, 7, 0, 2, 0, false}},
        {"a tie: the lowest plane", {0, 6}, {4, 10}, {}, {48, 4, 0, 1, 1}},
        {"low face", {0}, {10}, {0, 0}, {52 * cut, 0, 0, 2, 1, false}},
        {"the fuller face", {0}, {10}, {0, 10, 10}, {96 * cut, 10, 0, 2, 2, true}},
        {"planar ones join the small side", {0, 3}, {3, 10}, {3}, {64, 3, 0, 2, 1, false}},
        {"all planar: only the first plane", {}, {}, {4, 5, 5}, {76, 4, 0, 1, 2, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KDTreeSplit split = sweep(c.starts, c.ends, c.planar);
        EXPECT_EQ(planeOf(split), planeOf(c.expected));
        EXPECT_DOUBLE_EQ(split.cost, c.expected.cost);
        // The side of the planar polygons has no meaning when there are none.
        EXPECT_TRUE(c.planar.empty() || split.planarUpper == c.expected.planarUpper);
    }
}

TEST(Sweep, AgreesWithCountingAtEveryPlane) {
    Random random(1);
    for (int round = 0; round < 500; ++round) {
        // One polygon spans the box, so there is no empty space. Quarters keep the costs exact.
        Floats starts{0}, ends{10}, planar;
        for (int n = random.integer(0, 20); n > 0; --n) {
            const int low = random.integer(1, 39),
                      high = min(low + random.integer(round % 2, 6), 40);
            (low == high ? planar : starts).push_back(float(low) / 4);
            if (low != high) ends.push_back(float(high) / 4);
        }
        for (Floats* events : {&starts, &ends, &planar}) std::ranges::sort(*events);

        KDTreeSplit best{kInfinity};
        for (float x = 0; x <= 10; x += 0.25f) {
            const auto below = [x](const Floats& v) {
                return int32_t(std::ranges::count_if(v, [x](float e) { return e < x; }));
            };
            const auto at = [x](const Floats& v) { return int32_t(std::ranges::count(v, x)); };
            if (at(starts) + at(ends) + at(planar) == 0) continue;
            // The planar polygons at x go to one side together, first above and then below. As
            // only a lower cost replaces the best, a tie keeps the lowest plane and the upper
            // side.
            for (const int32_t moved : {0, at(planar)}) {
                const int32_t lower = below(starts) + below(planar) + moved;
                // Above are the polygons that end beyond x, and the planar ones neither below x
                // nor moved.
                const int32_t upper = int32_t(ends.size() + planar.size()) - below(ends) -
                                      at(ends) - below(planar) - moved;
                const double cost = 4 * (lower * (x + 1.0) + upper * (11.0 - x));
                if (cost < best.cost) best = {cost, x, 0, lower, upper};
            }
        }
        const KDTreeSplit split = sweep(starts, ends, planar);
        ASSERT_EQ(planeOf(split), planeOf(best)) << round;
        ASSERT_EQ(split.cost, best.cost) << round;
    }
}

/// Searches a node of whole triangles both ways, which must agree.
KDTreeSplit searchBothWays(const TestMesh& mesh, const Box& box) {
    const int32_t count = mesh.triangleCount();
    // Sized up front, so the rings stay in place while the polygons made from them are in use.
    std::vector<std::array<Vertex, 3>> rings(count);
    std::vector<KDTreePolygon> polygons;
    for (int32_t t = 0; t < count; ++t) {
        for (int i = 0; i < 3; ++i) rings[t][i] = mesh.view().vertex(t, i);
        polygons.push_back(KDTreePolygon::of(t, rings[t]));
    }
    const auto array = [&] { return allocateBlock<float>(count); };
    EventArrays arrays[3];
    for (EventArrays& set : arrays) set = {array(), array(), array(), array()};

    const SplitSearch search{polygons, box, 0.5f, arrays};
    // The result is held by value, so the threaded search can use the same arrays afterwards.
    const KDTreeSplit serial = ownKDTreeFindSplitSerial(search);
    EXPECT_EQ(planeOf(localFindBestSplitSortSearch_MT(search)), planeOf(serial));
    return serial;
}

TEST(SplitSearch, TheLaterAxisWinsATieAndFlatAxesAreLeftOut) {
    const std::pair<Vec3<float>, int> cases[] = {
        {{8, 8, 8}, 2}, {{8, 8, 1}, 1},     {{8, 1, 8}, 2},
        {{8, 1, 1}, 0}, {{8, 8, 1e-5f}, 1}, {{8, 1e-5f, 1e-5f}, KDTreeSplit::kNone}};
    for (const auto& [high, axis] : cases) {
        // The triangles reach 1 along each axis, or less where the box is flat, so they never
        // leave it.
        const Vec3<float> corner(1, min(high[1], 1.0f), min(high[2], 1.0f));
        TestMesh mesh;
        for (int i = 0; i < 4; ++i) mesh.addTriangle({0, 0, 0}, {1, 0, 0}, corner);
        EXPECT_EQ(searchBothWays(mesh, {{0, 0, 0}, high}).axis, axis);
    }
}

TEST(RadixSort, OrdersAllBitPatternsAndKeepsThem) {
    // The order of the sort: -0 directly before +0, and NaNs outside the infinities on the side of
    // their sign.
    const auto rank = [](float key) {
        const int64_t magnitude = bitsOf(key) & INT32_MAX;
        return std::signbit(key) ? -1 - magnitude : magnitude;
    };
    Floats keys{3, 0, -0.0f, kNaN, -kInfinity, -kNaN, kInfinity, 3};
    for (const int32_t bits : Random(1).elements<int32_t>(1001))
        keys.push_back(std::bit_cast<float>(bits));
    const Fenced sorted(keys);
    ownRadixSort_32f(sorted.data(), Fenced<float>(keys.size()).data(), uint32_t(keys.size()));
    std::ranges::sort(keys, {}, rank);
    // Compared as bits, because NaN equals nothing and -0 equals +0 as floats.
    EXPECT_TRUE(std::ranges::equal(sorted, keys, {}, bitsOf, bitsOf));
}

}  // namespace
}  // namespace kvtr::test
