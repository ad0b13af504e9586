// The entries of the volume filter. kvtr.h documents them.
#pragma once

#include "kvtr.h"

namespace kvtr {

Status ownFilterGetBufSize(VolumeSize dstSize, VolumeSize kernelSize, int32_t channels,
                           int32_t* size);

Status ownFilter_16s_C1PV(const int16_t* const* src, int32_t srcStep, int16_t* const* dst,
                          int32_t dstStep, VolumeSize dstSize, const int32_t* kernel,
                          VolumeSize kernelSize, Point3 anchor, int32_t divisor, uint8_t* buffer);

}  // namespace kvtr
