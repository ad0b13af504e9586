/*
 * Calls DllMain by hand with scripted processor features and checks which build the version record
 * then describes. The chosen build is state shared by the whole process, so each test sets it
 * first, through an attach or chooseBuild, and reads it back through kvtrGetLibVersion.
 */
#include "frame/load.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "kvtr.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

TEST(Load, LowPowerBuildNeedsBothFeatures) {
    // Bits 0x10 and 0x20 are both needed: ~0x10 has every other bit set and still gives z7.
    const struct {
        uint64_t features;
        const char* name;
    } cases[] = {
        {0x30, "kvtRT Corvo (z9)"}, {0x10, "kvtRT SSSE3 (z7)"},     {~0x0ull, "kvtRT Corvo (z9)"},
        {0x20, "kvtRT SSSE3 (z7)"}, {~0x10ull, "kvtRT SSSE3 (z7)"}, {~0x20ull, "kvtRT SSSE3 (z7)"},
    };
    for (const auto& [features, name] : cases) {
        core.features = features;
        EXPECT_EQ(DllMain(nullptr, kProcessAttach, nullptr), 1);
        EXPECT_STREQ(kvtrGetLibVersion()->name, name) << features;
    }
}

TEST(Load, OtherNotificationsKeepTheChoice) {
    chooseBuild(CpuVariant::LowPower);
    // With no features a new choice would fall to z7, so z9 shows that reasons 0, 2 and 3 choose
    // nothing.
    core.features = 0;
    for (const int32_t reason : {0, 2, 3}) {
        EXPECT_EQ(DllMain(nullptr, reason, nullptr), 1);
        EXPECT_STREQ(kvtrGetLibVersion()->targetCpu, "z9");
    }
}

TEST(Version, TextsAgreeWithTheOtherFields) {
    for (const CpuVariant variant : kBothBuilds) {
        chooseBuild(variant);
        const VersionRecord& record = *kvtrGetLibVersion();
        EXPECT_EQ(record.version, std::to_string(record.major) + "." +
                                      std::to_string(record.minor) + "." +
                                      std::to_string(record.majorBuild) + " (r" +
                                      std::to_string(record.build) + ")");
        EXPECT_TRUE(std::string(record.name).ends_with(std::string(record.targetCpu) + ")"));
        // The day is padded to two characters with a space.
        EXPECT_TRUE(
            std::regex_match(record.buildDate, std::regex("[A-Z][a-z]{2} [ 1-3][0-9] \\d{4}")))
            << record.buildDate;
    }
}

}  // namespace
}  // namespace kvtr::test
