// The two forms of a resize's volumes, fenced, and the calls that take them.
#pragma once

#include <memory>
#include <tuple>

#include "support/fenced.h"
#include "support/images.h"
#include "support/values.h"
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

    /// Sets every voxel to value(x, y, z).
    void fill(const auto& value) const {
        for (int32_t z = 0; z < size_.depth; ++z) {
            for (int32_t y = 0; y < size_.height; ++y) {
                for (int32_t x = 0; x < size_.width; ++x) (*this)(x, y, z) = T(value(x, y, z));
            }
        }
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

/// A plane-array resize whose arguments start out describing its volumes, with a buffer for every
/// mode.
template <class T>
struct PlaneCall {
    PlaneCall(VolumeSize from, VolumeSize to) : source(from), result(to) {
        Random random(3);
        random.fill(source);
        random.fill(result);
        int32_t size = 0;
        kvtrResizeGetBufSize(srcVoi, dstVoi, 1, InterpCubic, &size);
        work = std::make_unique<Fenced<uint8_t>>(size);
        buffer = work->data();
    }

    Status run() const {
        return kResizePV<T>(src, srcVolume, srcStep, srcVoi, dst, dstStep, dstVoi, factor[0],
                            factor[1], factor[2], shift[0], shift[1], shift[2], mode, buffer);
    }

    Volume<T> source, result;
    const T* const* src = source.planes();
    T* const* dst = result.planes();
    VolumeSize srcVolume = source.size();
    int32_t srcStep = source.step(), dstStep = result.step();
    Cuboid srcVoi = source.whole(), dstVoi = result.whole();
    std::array<double, 3> factor = {1.5, 1.5, 1.5}, shift = {0.5, 0, -0.5};
    Interpolation mode = InterpCubic;
    std::unique_ptr<Fenced<uint8_t>> work;
    uint8_t* buffer;
};

using Resize16u = PlaneCall<uint16_t>;

}  // namespace kvtr::test
