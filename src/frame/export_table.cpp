// ownExportTable: for every export, the routine that serves it in each build.

#include <algorithm>
#include <array>
#include <string_view>

#include "frame/version.h"
#include "kvtr.h"
#include "raytrace/query/query.h"
#include "raytrace/scene_records.h"
#include "raytrace/shading/arithmetic.h"
#include "raytrace/shading/casting.h"
#include "raytrace/shading/surface.h"
#include "raytrace/tree/build.h"
#include "sh/basis.h"
#include "sh/closed_forms.h"
#include "sh/state.h"
#include "sh/transforms.h"
#include "volume/filter/filter.h"
#include "volume/remap/entry.h"
#include "volume/resize/entry.h"
#include "volume/warp/entry.h"

namespace kvtr {

using enum CpuVariant;

/// The slots of one export, indexed by CpuVariant. They have the type that kvtr.h declares, so a
/// routine with another signature does not compile.
template <class Function>
struct ExportEntry {
    constexpr explicit ExportEntry(Function* both) : slots{both, both} {}
    constexpr ExportEntry(Function* build0, Function* build1) : slots{build0, build1} {}

    Function* slots[2];
};

struct ExportTable {
#define KVTR_EXPORT(name, ...) ExportEntry<decltype(::name)> name{__VA_ARGS__};
#include "frame/exports.inc"
#undef KVTR_EXPORT
};

extern "C" constexpr ExportTable ownExportTable{};

constexpr auto kExportNames = std::to_array<std::string_view>({
#define KVTR_EXPORT(name, ...) #name,
#include "frame/exports.inc"
#undef KVTR_EXPORT
});

static_assert(std::ranges::is_sorted(kExportNames), "ordinals follow the order of the names");
static_assert(sizeof(ExportTable) == 16 * kExportNames.size(), "the forwarders step by 16 bytes");

}  // namespace kvtr
