// Three stable passes over digits of 11 bits, the least significant first.

#include "raytrace/tree/radix_sort.h"

#include <array>
#include <numeric>

#include "primitives/address.h"

namespace kvtr {
namespace {

constexpr int kDigitBits = 11;
constexpr int kDigits = 3;
constexpr uint32_t kSignBit = 0x8000'0000;

using Counters = std::array<uint32_t, 1 << kDigitBits>;

/// The unsigned number that sorts as the float with these bits does.
uint32_t toOrdered(uint32_t bits) {
    return bits ^ (uint32_t(int32_t(bits) >> 31) | kSignBit);
}

uint32_t fromOrdered(uint32_t ordered) {
    return ordered ^ (uint32_t(int32_t(~ordered) >> 31) | kSignBit);
}

uint32_t digitOf(uint32_t ordered, int digit) {
    return ordered >> kDigitBits * digit & ((1 << kDigitBits) - 1);
}

/// `places` holds where the first key of each digit value goes.
void scatter(const float* from, float* to, uint32_t n, int digit, Counters& places) {
    for (uint32_t i = 0; i < n; ++i) {
        const auto key = loadUnaligned<uint32_t>(from + i);
        storeUnaligned(to + places[digitOf(key, digit)]++, key);
    }
}

}  // namespace

void ownRadixSort_32f(float* keys, float* scratch, uint32_t n) {
    alignas(128) Counters counters[kDigits] = {};
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t key = toOrdered(loadUnaligned<uint32_t>(keys + i));
        storeUnaligned(keys + i, key);
        for (int digit = 0; digit < kDigits; ++digit) ++counters[digit][digitOf(key, digit)];
    }
    for (Counters& c : counters) std::exclusive_scan(c.begin(), c.end(), c.begin(), 0u);

    scatter(keys, scratch, n, 0, counters[0]);
    scatter(scratch, keys, n, 1, counters[1]);
    scatter(keys, scratch, n, 2, counters[2]);
    for (uint32_t i = 0; i < n; ++i) {
        storeUnaligned(keys + i, fromOrdered(loadUnaligned<uint32_t>(scratch + i)));
    }
}

}  // namespace kvtr
