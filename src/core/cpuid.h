#pragma once

#include <cpuid.h>

#include <cstdint>

namespace kvtr {

struct CpuidLeaf {
    uint32_t eax, ebx, ecx, edx;
};

/// What the processor reports for a leaf. Every x86-64 processor has leaves 0 and 1; leaf 0 gives
/// the highest one in eax.
inline CpuidLeaf readCpuid(uint32_t leaf) {
    CpuidLeaf result;
    __cpuid(leaf, result.eax, result.ebx, result.ecx, result.edx);
    return result;
}

}  // namespace kvtr
