#include "frame/load.h"

#include "core/kvtcore.h"

namespace kvtr {

CpuVariant ownCpuVariant = CpuVariant::Ssse3;

int32_t DllMain(void* /*module*/, int32_t reason, void* /*reserved*/) {
    if (reason == kProcessAttach) {
        constexpr uint64_t kLowPowerFeatures = kFeatureSsse3 | kFeatureMovbe;
        const bool lowPower = (kvtGetEnabledCpuFeatures() & kLowPowerFeatures) == kLowPowerFeatures;
        ownCpuVariant = lowPower ? CpuVariant::LowPower : CpuVariant::Ssse3;
    }
    return 1;
}

#ifndef _WIN32
// Stands in for the Windows loader. A shared library's constructors run before those of everything
// that depends on it, so a caller's static initialisers already see the chosen build.
[[gnu::constructor]] static void attachToProcess() {
    DllMain(nullptr, kProcessAttach, nullptr);
}
#endif

}  // namespace kvtr
