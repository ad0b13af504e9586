#include "frame/version.h"

namespace kvtr {
namespace {

constexpr int32_t kBuildNumber = 1;
constexpr char kVersion[] = KVTR_VERSION " (r1)";
constexpr char kBuildDate[] = __DATE__;

/// Indexed by CpuVariant.
constexpr VersionRecord kRecords[] = {
    {KVTR_MAJOR, KVTR_MINOR, KVTR_UPDATE, kBuildNumber, "z7", "kvtRT SSSE3 (z7)", kVersion,
     kBuildDate},
    {KVTR_MAJOR, KVTR_MINOR, KVTR_UPDATE, kBuildNumber, "z9", "kvtRT Corvo (z9)", kVersion,
     kBuildDate},
};

}  // namespace

template <CpuVariant Variant>
const VersionRecord* ownGetLibVersion() {
    return &kRecords[int32_t(Variant)];
}

template const VersionRecord* ownGetLibVersion<CpuVariant::Ssse3>();
template const VersionRecord* ownGetLibVersion<CpuVariant::LowPower>();

}  // namespace kvtr
