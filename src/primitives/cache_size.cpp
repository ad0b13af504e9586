#include "primitives/cache_size.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kvtr {
namespace {

constexpr size_t kKB = 1024;
constexpr size_t kMB = 1024 * kKB;

/// The descriptor bytes that stand for caches of one size. Unused places hold 0.
struct CacheDescriptors {
    size_t size;
    uint8_t bytes[9];
};

/// Largest first, so that the first match is the largest cache.
constexpr CacheDescriptors CacheDescriptorTable[] = {
    {24 * kMB, {0xEC}},
    {18 * kMB, {0xEB}},
    {16 * kMB, {0x4D}},
    {12 * kMB, {0xEA, 0x4C}},
    {8 * kMB, {0xE4, 0xDE, 0x4B, 0x47}},
    {6 * kMB, {0x4E, 0x4A}},
    {4 * kMB, {0xE3, 0xDD, 0xD8, 0x49, 0x29, 0x46}},
    {3 * kMB, {0x48}},
    {2 * kMB, {0xE2, 0xDC, 0xD7, 0xD2, 0x25, 0x7D, 0x85, 0x45}},
    {1 * kMB, {0xD6, 0xD1, 0x23, 0x87, 0x7C, 0x78, 0x84, 0x44}},
    {512 * kKB, {0xD0, 0x22, 0x7B, 0x80, 0x86, 0x3E, 0x7F, 0x83, 0x43}},
};

/// The descriptors mean what the table says only under this leaf-0 signature.
bool usesTabledDescriptors(CpuidLeaf leaf0) {
    return leaf0.ebx == 0x756E6547 && leaf0.edx == 0x49656E69 && leaf0.ecx == 0x6C65746E;
}

/// A register with its top bit set carries no descriptors.
uint32_t descriptorsIn(uint32_t value) {
    return value >> 31 ? 0 : value;
}

}  // namespace

std::optional<size_t> decodeCacheDescriptors(CpuidLeaf leaf2) {
    // The low byte of eax is no descriptor: it says how often the leaf must be read.
    if ((leaf2.eax & 0xFF) != 1) return std::nullopt;
    const auto reported = std::bit_cast<std::array<uint8_t, 16>>(
        CpuidLeaf{descriptorsIn(leaf2.eax) & ~0xFFu, descriptorsIn(leaf2.ebx),
                  descriptorsIn(leaf2.ecx), descriptorsIn(leaf2.edx)});

    for (const auto& [size, bytes] : CacheDescriptorTable) {
        for (const uint8_t descriptor : reported) {
            if (descriptor != 0 && std::ranges::count(bytes, descriptor) != 0) return size;
        }
    }
    return std::nullopt;
}

std::optional<size_t> largestCacheSize() {
    if (!usesTabledDescriptors(readCpuid(0))) return std::nullopt;
    return decodeCacheDescriptors(readCpuid(2));
}

}  // namespace kvtr
