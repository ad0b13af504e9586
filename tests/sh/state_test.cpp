/*
 * Checks the memory a spherical harmonics state takes and what initialisation writes into it.
 * State asks the library for the size and initialises a fenced block of exactly that length. The
 * first tests cover sizes, refusals and the short direct state; the later ones follow the pointers
 * stored in a recurrent state to its two factor tables, and compare these with known bits or with
 * square roots computed in double.
 */
#include "fixtures.h"

namespace kvtr::test {
namespace {

TEST(SHState, Sizes) {
    EXPECT_EQ(stateSize(0, SHTypeDirect), 16);
    EXPECT_EQ(stateSize(15, SHTypeDirect), 16);
    // The sizes follow from 32 bytes plus two tables of (n + 1)(n + 2) / 2 floats, each rounded up
    // to a multiple of four. For n = 5 that is 21 floats, rounded to 24: 32 + 2 * 96 = 224.
    const std::pair<uint32_t, int32_t> recurrent[] = {{0, 64},  {1, 64},    {2, 96},    {3, 128},
                                                      {5, 224}, {15, 1120}, {16, 1280}, {20, 1888}};
    for (const auto& [maxOrder, size] : recurrent) {
        EXPECT_EQ(stateSize(maxOrder, SHTypeRecurrent), size);
    }
}

TEST(SHState, RefusesInOrderAndWritesNothing) {
    EXPECT_EQ(kvtrSHGetSize_32f(2000, 7, nullptr), StatusNullPointer);
    EXPECT_EQ(kvtrSHInit_32f(nullptr, 2000, 7), StatusNullPointer);
    // Type 2 with order 2000 gives StatusBadOrder, so the type is checked before the limit on the
    // order.
    const struct {
        uint32_t maxOrder;
        SHType type;
        Status status;
    } cases[] = {
        {16, SHTypeDirect, StatusBadSize},
        {UINT32_MAX, SHTypeDirect, StatusBadSize},
        {1025, SHTypeRecurrent, StatusBadSize},
        {UINT32_MAX, SHTypeRecurrent, StatusBadSize},
        {2000, 2, StatusBadOrder},
        {3, UINT32_MAX, StatusBadOrder},
    };
    const State state(SHTypeRecurrent);
    const auto before = state.bytes.values();
    for (const auto& [maxOrder, type, status] : cases) {
        int32_t size = 77;
        EXPECT_EQ(kvtrSHGetSize_32f(maxOrder, type, &size), status);
        EXPECT_EQ(kvtrSHInit_32f(state.get(), maxOrder, type), status);
        EXPECT_EQ(size, 77);
        EXPECT_EQ(state.bytes.values(), before);
    }
}

TEST(SHState, DirectStateIsItsOrderAndZeros) {
    std::vector<uint8_t> expected(16);
    expected[0] = 9;
    EXPECT_EQ(State(SHTypeDirect, 9).bytes.values(), expected);
}

TEST(SHState, TablesFitAtBothAlignmentsAndTheRestIsCleared) {
    for (uint32_t maxOrder = 0; maxOrder <= 16; ++maxOrder) {
        // With a gap of 8 the first table starts 24 bytes into the block instead of 32, which
        // makes up for the shift.
        for (const size_t gap : {0, 8}) {
            const State state(SHTypeRecurrent, maxOrder, {.gap = gap});
            const auto* start = reinterpret_cast<const float*>(state.bytes.begin());
            const auto* end = reinterpret_cast<const float*>(state.bytes.end());
            const int length = int(maxOrder + 1) * int(maxOrder + 2) / 2;
            ASSERT_EQ(state.tableA() - start, gap == 0 ? 8 : 6);
            ASSERT_EQ(state.tableB() - state.tableA(), (length + 3) / 4 * 4);
            ASSERT_LE(state.tableB() + length, end);
            // Starts at the last entry of the second table, which is 0 itself, and goes on through
            // the padding to the end of the block.
            for (const float* p = state.tableB() + length - 1; p < end; ++p) ASSERT_EQ(*p, 0);
        }
    }
}

TEST(SHState, KnownFactors) {
    const State state(SHTypeRecurrent, 4);
    // Rows 0 to 3, which start at 0, 1, 3 and 6. Entry 3 is l = 2, m = 0: sqrt(15 / 4) =
    // 1.9364917.
    EXPECT_EQ(allBits({state.tableA(), state.tableA() + 10}),
              allBits({0.28209481f, 0.48860255f, -0.48860255f, 1.9364917f, 2.2360680f, -1.1180340f,
                       1.9720266f, 2.0916500f, 2.6457512f, -1.0801234f}));
    EXPECT_EQ(allBits({state.tableB(), state.tableB() + 10}),
              allBits({0, 0, 0, -1.1180340f, 0, 0, -1.0183501f, -0.93541437f, 0, 0}));
    // Row 4 starts at 10, so this is m = 3: sqrt(63 / 7), exactly 3.
    EXPECT_EQ(state.tableA()[13], 3);
}

TEST(SHState, FactorsOfTheLargestOrderDoNotOverflow) {
    const State state(SHTypeRecurrent, 1024);
    const double l = 1024;
    // Stops before m = l, where l * l - m * m would be a zero divisor and the table holds a factor
    // of another kind.
    for (int m = 0, k = 1024 * 1025 / 2; m < 1024; ++m, ++k) {
        const double ratio = ((l - 1) * (l - 1) - m * m) / (l * l - m * m);
        ASSERT_FLOAT_EQ(state.tableA()[k], float(std::sqrt((4 * l * l - 1) / (l * l - m * m))));
        ASSERT_FLOAT_EQ(state.tableB()[k], float(-std::sqrt(ratio * (2 * l + 1) / (2 * l - 3))));
    }
}

}  // namespace
}  // namespace kvtr::test
