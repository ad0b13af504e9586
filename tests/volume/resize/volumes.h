// The two forms of a resize's volumes, fenced, and the calls that take them.
#pragma once

#include <memory>
#include <tuple>

#include "support/fenced.h"
#include "support/images.h"
#include "volume/resize/reference.h"

namespace kvtr::test {

template <class T>
constexpr auto kResizePV = std::get<sizeof(T) / 2>(std::tuple{
    &kvtrResize_8u_C1PV, &kvtrResize_16u_C1PV, &kvtrResize_32f_C1PV});
template <class T>
constexpr auto kResizeV = std::get<sizeof(T) / 2>(std::tuple{
    &kvtrResize_8u_C1V, &kvtrResize_16u_C1V, &kvtrResize_32f_C1V});

/// A block volume in one fenced array. Rows and planes can be stored in reverse order, and the
/// padding between them is off limits.
template <class T>
class Block {
public:
    explicit Block(VolumeSize size, Rows rows = {}) : size_(size) {
        const ptrdiff_t pitch = size.width + rows.padding;
        const ptrdiff_t planePitch = pitch * size.height + rows.padding;
        const ptrdiff_t count =
            planePitch * (size.depth - 1) + pitch * (size.height - 1) + size.width;
        voxels_ = std::make_unique<Fenced<T>>(count, rows.fence);
        rowStep_ = rows.bottomUp ? -pitch : pitch;
        planeStep_ = rows.bottomUp ? -planePitch : planePitch;
        origin_ = voxels_->data() + (rows.bottomUp ? count - size.width : 0);
    }

    VolumeSize size() const { return size_; }
    T* origin() const { return origin_; }
    int32_t step() const { return int32_t(rowStep_ * ptrdiff_t{sizeof(T)}); }
    int32_t planeStep() const { return int32_t(planeStep_ * ptrdiff_t{sizeof(T)}); }
    T& operator()(int32_t x, int32_t y, int32_t z) const {
        return origin_[planeStep_ * z + rowStep_ * y + x];
    }

private:
    VolumeSize size_;
    std::unique_ptr<Fenced<T>> voxels_;
    ptrdiff_t rowStep_, planeStep_;
    T* origin_;
};

/// A buffer of exactly the reported size at an odd address.
inline Fenced<uint8_t> workBuffer(int32_t size) {
    return Fenced<uint8_t>(size, {.gap = size % 2 == 0 ? 1u : 0u});
}

}  // namespace kvtr::test
