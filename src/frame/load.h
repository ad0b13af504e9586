// The choice of build, made once when the library is loaded.
#pragma once

#include "primitives/cpu_variant.h"

namespace kvtr {

/// The loader's notification that the library has been mapped into a process.
inline constexpr int32_t kProcessAttach = 1;

extern "C" {

/// The build that serves this process, and the library's only mutable state. It is written before
/// the loader lets any caller reach an export, so the forwarders read it without synchronisation.
extern CpuVariant ownCpuVariant;

/// Chooses the build on kProcessAttach and ignores every other notification. Always returns 1.
int32_t DllMain(void* module, int32_t reason, void* reserved);
}

}  // namespace kvtr
