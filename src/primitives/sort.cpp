// Quicksort with a median-of-three pivot and a selection sort for short ranges.

#include "primitives/sort.h"

#include <algorithm>
#include <utility>

#include "primitives/arrays.h"

namespace kvtr {
namespace {

constexpr ptrdiff_t kShortRange = 9;

/// The larger part of a split waits, so at most log2(n) ranges wait at once.
constexpr int kMaxWaiting = 64;

/// Both ends belong to the range.
struct Range {
    float* lo;
    float* hi;

    ptrdiff_t size() const { return hi - lo + 1; }
};

void selectionSort(Range range) {
    for (float* last = range.hi; last > range.lo; --last) {
        std::iter_swap(std::max_element(range.lo, last + 1), last);
    }
}

void order(float& a, float& b) {
    if (a > b) std::swap(a, b);
}

/// Splits a range into a lower and an upper part. What lies between the two equals the pivot and is
/// in place, which keeps arrays with many equal values fast.
std::pair<Range, Range> partition(Range range) {
    const auto [lo, hi] = range;
    float* const mid = lo + range.size() / 2;
    order(*lo, *hi);
    order(*mid, *hi);
    order(*lo, *mid);
    const float pivot = *mid;

    float* i = lo + 1;
    float* j = hi;
    for (;;) {
        while (i < j && *i <= pivot) ++i;
        while (j > i && *j > pivot) --j;
        if (i >= j) break;
        std::iter_swap(i++, j--);
    }

    while (i > lo && *i >= pivot) --i;
    while (j < hi && *j <= pivot) ++j;
    return {{lo, i}, {j, hi}};
}

}  // namespace

Status ownArraySortAscend_32f(float* data, int32_t n) {
    if (const Status refusal = checkArrays(n, data)) return refusal;

    Range waiting[kMaxWaiting];
    int count = 0;
    waiting[count++] = {data, data + n - 1};
    while (count > 0) {
        Range range = waiting[--count];
        while (range.size() > kShortRange) {
            const auto [lower, upper] = partition(range);
            const bool lowerIsSmaller = lower.size() < upper.size();
            waiting[count++] = lowerIsSmaller ? upper : lower;
            range = lowerIsSmaller ? lower : upper;
        }
        selectionSort(range);
    }
    return StatusOk;
}

}  // namespace kvtr
