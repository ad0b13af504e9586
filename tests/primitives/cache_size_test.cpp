/*
 * Decodes made-up register reports and expects the largest cache size among their valid
 * descriptors, or none.
 */
#include "primitives/cache_size.h"

#include <gtest/gtest.h>

namespace kvtr::test {
namespace {

TEST(CacheSize, IsTheLargestThatIsValidlyReported) {
    // The low byte of eax is a read count and not a descriptor. A register with its top bit set,
    // as in 0x800000EC, is invalid as a whole, so its bytes do not count.
    const struct {
        const char* what;
        CpuidLeaf report;
        std::optional<size_t> size;
    } cases[] = {
        {"smallest", {0x00004301, 0, 0, 0}, 512 << 10},
        {"largest of several", {0x7D000001, 0x00EC0000, 0x49, 0x4300}, 24 << 20},
        {"last byte", {0x01, 0, 0, 0x48000000}, 3 << 20},
        {"register marked invalid", {0x01, 0x800000EC, 0x4E, 0}, 6 << 20},
        {"eax marked invalid", {0x8000EC01, 0, 0x78, 0}, 1 << 20},
        {"leaf to be read twice", {0x02, 0xEC, 0, 0}, std::nullopt},
        {"no tabled descriptor", {0x76036301, 0x00F0B5FF, 0, 0x00C30000}, std::nullopt},
    };
    for (const auto& [what, report, size] : cases) {
        EXPECT_EQ(decodeCacheDescriptors(report), size) << what;
    }
}

}  // namespace
}  // namespace kvtr::test
