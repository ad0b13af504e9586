#pragma once

#include "kvtr.h"
#include "primitives/cpu_variant.h"

namespace kvtr {

/// The constant version record of a build.
template <CpuVariant Variant>
const VersionRecord* ownGetLibVersion();

}  // namespace kvtr
