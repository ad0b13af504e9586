#pragma once

#include <cstdint>

namespace kvtr {

/// The library's two builds. Both use SSSE3 and nothing newer. A routine that differs between them
/// takes the build as a template parameter; all others are compiled once.
enum class CpuVariant : int32_t {
    Ssse3 = 0,
    LowPower = 1,  ///< For processors that report MOVBE as well.
};

}  // namespace kvtr
