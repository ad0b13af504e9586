#include <gtest/gtest.h>

#include <cstdlib>

#include "core/cpuid.h"
#include "kvtr.h"

extern "C" const VersionRecord* versionSeenFromC();

namespace kvtr::test {
namespace {

const VersionRecord* const versionBeforeMain = kvtrGetLibVersion();

TEST(Loading, ChoosesTheBuildOfThisProcessor) {
    const bool movbe = readCpuid(1).ecx >> 22 & 1;
    EXPECT_STREQ(kvtrGetLibVersion()->targetCpu, movbe ? "z9" : "z7");

    // Whoever runs the tests on an emulated processor knows which build must come out.
    if (const char* expected = std::getenv("KVTR_EXPECTED_BUILD")) {
        EXPECT_STREQ(kvtrGetLibVersion()->targetCpu, expected);
    }
}

TEST(Loading, StaticInitialisersAndCCallersSeeTheSameBuild) {
    EXPECT_EQ(versionBeforeMain, kvtrGetLibVersion());
    EXPECT_EQ(versionSeenFromC(), kvtrGetLibVersion());
}

}  // namespace
}  // namespace kvtr::test
