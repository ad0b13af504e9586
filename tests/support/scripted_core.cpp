/*
 * Answers the library's requests for CPU features, memory and a thread count from one global
 * `core`, which tests set up and inspect. A mutex covers the allocation accounts, so several
 * threads may allocate and free.
 */
#include "support/scripted_core.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_map>

#include "frame/load.h"

namespace kvtr {

constinit test::ScriptedCore test::core;

void test::chooseBuild(CpuVariant variant) {
    core.features = kFeatureSsse3 | (variant == CpuVariant::LowPower ? kFeatureMovbe : 0);
    DllMain(nullptr, kProcessAttach, nullptr);
}

namespace {

using test::core;

constexpr std::align_val_t kAlignment{kBlockAlignment};

std::mutex accounts;
std::unordered_map<void*, int32_t> liveBlocks;

}  // namespace

uint64_t kvtGetEnabledCpuFeatures() {
    return core.features;
}

void* kvtMalloc(int32_t bytes) {
    const std::lock_guard lock(accounts);
    // The count rises before the comparison, so 1 fails the first call and 0 matches none.
    if (++core.allocations == core.failingAllocation) return nullptr;
    void* const block = operator new(bytes, kAlignment, std::nothrow);
    if (!block) return nullptr;
    liveBlocks[block] = bytes;
    core.liveBytes += bytes;
    core.peakBytes = std::max(core.peakBytes, core.liveBytes);
    return block;
}

void kvtFree(void* block) {
    if (!block) return;
    const std::lock_guard lock(accounts);
    // at() throws for a block that is not live, such as one freed twice.
    core.liveBytes -= liveBlocks.at(block);
    liveBlocks.erase(block);
    operator delete(block, kAlignment);
}

int32_t ownGetNumThreads() {
    return core.threadBudget;
}

}  // namespace kvtr
