#include <gtest/gtest.h>

#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

class FreshCore : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        core = {};
        chooseBuild(CpuVariant::Ssse3);
    }

    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        EXPECT_EQ(core.liveBytes, 0) << "the library's memory was not released";
    }
};

}  // namespace
}  // namespace kvtr::test

// Clang's OpenMP runtime never releases the records of a team that it has outgrown.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libomp.so";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new kvtr::test::FreshCore);
    return RUN_ALL_TESTS();
}
