// The statuses of the evaluations and the transforms.

#include "fixtures.h"

namespace kvtr::test {
namespace {

/// Makes calls in which the `nulled`-th pointer is null and all others lead to one buffer.
struct Caller {
    int32_t count;
    uint32_t order;
    const SHState* state;
    // Pointers are numbered from 0, so -1 leaves them all valid.
    int nulled = -1;

    // Grows with each pointer handed out and is not reset, so a Caller serves for one call.
    // Afterwards it tells how many pointers the function takes.
    int pointers = 0;
    std::vector<float> buffer = std::vector<float>(1024, 0.5f);
    std::array<float*, 3> planes[2] = {};

    template <class T>
    T* next(T* p) {
        // The order in which arguments are evaluated is left open by C++, so a number need not
        // match a position. Each number still nulls exactly one pointer, so running through all of
        // them covers every argument.
        return pointers++ == nulled ? nullptr : p;
    }
    float* array() { return next(buffer.data()); }
    // Counts as four pointers: the three planes, then the list that holds them. The two values of
    // which keep apart the lists of a call that takes two.
    float** three(int which) {
        planes[which] = {array(), array(), array()};
        return next(planes[which].data());
    }
    // Compares with the fill value, so writing 0.5 again would go unnoticed.
    bool untouched() const { return std::ranges::count(buffer, 0.5f) == std::ssize(buffer); }
};

using Call = Status (*)(Caller&);

Status callBasis(Caller& c) {
    return kvtrSH_32f(c.array(), c.array(), c.array(), c.count, c.array(), c.order,
                      c.next(c.state));
}

Status callBand(Caller& c) {
    return kvtrSHBand_32f(c.array(), c.array(), c.array(), c.count, c.array(), c.order);
}

// Kept apart from callBasis and callBand, which answer some of the cases below differently.
const Call kTransforms[] = {
    [](Caller& c) {
        return kvtrSHTFwd_32f_C1I(c.array(), c.array(), c.array(), c.array(), c.count, c.array(),
                                  c.order, c.next(c.state));
    },
    [](Caller& c) {
        return kvtrSHTFwd_32f_C3P3I(c.array(), c.array(), c.array(), c.array(), c.count, c.three(0),
                                    c.order, c.next(c.state));
    },
    [](Caller& c) {
        return kvtrSHTFwd_32f_P3I(c.array(), c.array(), c.array(), c.three(0), c.count, c.three(1),
                                  c.order, c.next(c.state));
    },
    [](Caller& c) {
        return kvtrSHTInv_32f_C1(c.array(), c.order, c.array(), c.array(), c.array(), c.array(),
                                 c.count, c.next(c.state));
    },
    [](Caller& c) {
        return kvtrSHTInv_32f_P3(c.three(0), c.order, c.array(), c.array(), c.array(), c.three(1),
                                 c.count, c.next(c.state));
    },
    [](Caller& c) {
        return kvtrSHTInv_32f_P3C3(c.three(0), c.order, c.array(), c.array(), c.array(), c.array(),
                                   c.count, c.next(c.state));
    },
};

// Takes the caller by value, so each call starts with a fresh buffer and pointer count. The plane
// lists are filled after the copy and thus lead to the copy's own buffer.
void expectNoWork(Call call, Caller caller, Status status) {
    EXPECT_EQ(call(caller), status) << "count " << caller.count << ", order " << caller.order;
    EXPECT_TRUE(caller.untouched());
}

TEST(SHRefusals, EveryNullPointerComesFirst) {
    const State state(SHTypeDirect);
    std::vector<Call> calls{callBasis, callBand};
    std::ranges::copy(kTransforms, back_inserter(calls));
    for (const Call call : calls) {
        // A negative count is accepted and does no work, so this call merely counts the pointers:
        // five for callBasis, four for callBand.
        Caller counting{-1, 0, state.get()};
        ASSERT_EQ(call(counting), StatusOk);
        for (int nulled = 0; nulled < counting.pointers; ++nulled) {
            // Count 0 and order 16 would each be refused too, so this status shows that pointers
            // are checked before both.
            expectNoWork(call, {0, 16, state.get(), nulled}, StatusNullPointer);
        }
    }
}

TEST(SHRefusals, CountsAndOrders) {
    const State direct(SHTypeDirect, 3), large(SHTypeRecurrent, 20), unknown(SHTypeDirect);
    // Turns the state's type into 2, which is neither of the two known types.
    unknown.bytes[4] = 2;
    // The rows pin the order of checks. Count 0 comes first, then an order above the state's own
    // maximum, which is refused even for a negative count. The limit of 15 and the unknown type
    // are where they part: with a negative count the basis still refuses, while the transforms
    // have already returned StatusOk.
    const struct {
        int32_t count;
        uint32_t order;
        const State& state;
        Status basis, transform;
    } cases[] = {
        {0, 4, direct, StatusBadSize, StatusBadSize},
        {3, 4, direct, StatusBadOrder, StatusBadOrder},
        {-1, 4, direct, StatusBadOrder, StatusBadOrder},
        {3, UINT32_MAX, large, StatusBadOrder, StatusBadOrder},
        {3, 16, large, StatusBadOrder, StatusBadOrder},
        {3, 2, unknown, StatusBadOrder, StatusBadOrder},
        {-1, 16, large, StatusBadOrder, StatusOk},
        {-1, 2, unknown, StatusBadOrder, StatusOk},
        {-5, 3, direct, StatusOk, StatusOk},
        {INT32_MIN, 15, large, StatusOk, StatusOk},
    };
    for (const auto& [count, order, state, basis, transform] : cases) {
        expectNoWork(callBasis, {count, order, state.get()}, basis);
        for (const Call call : kTransforms)
            expectNoWork(call, {count, order, state.get()}, transform);
    }
}

TEST(SHRefusals, OneBandChecksItsOrderBeforeTheCount) {
    // Both arguments are bad here. Unlike the functions that take a state, this one reports the
    // order first. The null state is never passed on.
    expectNoWork(callBand, {0, 16, nullptr}, StatusBadOrder);
    expectNoWork(callBand, {1, UINT32_MAX, nullptr}, StatusBadOrder);
    expectNoWork(callBand, {0, 3, nullptr}, StatusBadSize);
    expectNoWork(callBand, {-1, 3, nullptr}, StatusOk);
}

}  // namespace
}  // namespace kvtr::test
