// Fenced images and plane-array volumes.
#pragma once

#include <cstring>
#include <vector>

#include "kvtr.h"
#include "support/fenced.h"

namespace kvtr::test {

/// How the rows of an image lie in memory.
struct Rows {
    int32_t padding = 0;    ///< Elements between two rows, which are off limits.
    bool bottomUp = false;  ///< Row 0 comes last, and the step is negative.
    Fence fence = {};
};

/// Rows of `size.width` elements, with nothing before the first or after the last.
template <class T>
class Image {
public:
    explicit Image(ImageSize size, Rows rows = {}) : size_(size) {
        const ptrdiff_t pitch = size.width + rows.padding;
        const ptrdiff_t lastRow = pitch * (size.height - 1);
        bytes_ = std::make_unique<FencedBytes>((lastRow + size.width) * sizeof(T), rows.fence);
        for (ptrdiff_t row = 0; row < lastRow; row += pitch) {
            bytes_->forbid((row + size.width) * sizeof(T), rows.padding * sizeof(T));
        }
        origin_ = reinterpret_cast<T*>(bytes_->data()) + (rows.bottomUp ? lastRow : 0);
        pitch_ = rows.bottomUp ? -pitch : pitch;
    }

    ImageSize size() const { return size_; }
    T* origin() const { return origin_; }
    int32_t step() const { return int32_t(pitch_ * ptrdiff_t{sizeof(T)}); }
    T& operator()(int32_t x, int32_t y) const { return origin_[y * pitch_ + x]; }

    /// Calls visit(x, y) for every element, row by row.
    void forEach(const auto& visit) const {
        for (int32_t y = 0; y < size_.height; ++y) {
            for (int32_t x = 0; x < size_.width; ++x) visit(x, y);
        }
    }

    /// Sets every element to value(x, y).
    void fill(const auto& value) const {
        forEach([&](int32_t x, int32_t y) { (*this)(x, y) = T(value(x, y)); });
    }

    std::vector<T> values() const {
        std::vector<T> result;
        forEach([&](int32_t x, int32_t y) { result.push_back((*this)(x, y)); });
        return result;
    }

private:
    ImageSize size_;
    std::unique_ptr<FencedBytes> bytes_;
    T* origin_;
    ptrdiff_t pitch_;
};

/// An image whose rows lie `step` bytes apart, a step that need not be a multiple of the element
/// size. The buffer ends with the last element, and the bytes between rows are off limits.
template <class T>
class ByteStepImage {
public:
    ByteStepImage(ImageSize size, int32_t step)
        : size_(size), step_(step), bytes_(size_t(size.height - 1) * step + rowBytes(), {}) {
        for (int32_t y = 0; y + 1 < size.height; ++y) {
            bytes_.forbid(size_t(y) * step + rowBytes(), step - rowBytes());
        }
    }

    T* origin() const { return reinterpret_cast<T*>(bytes_.data()); }
    T get(int32_t x, int32_t y) const {
        T value;
        std::memcpy(&value, address(x, y), sizeof value);
        return value;
    }
    void set(int32_t x, int32_t y, T value) const {
        std::memcpy(address(x, y), &value, sizeof value);
    }

    /// Sets every element to value(x, y).
    void fill(const auto& value) const {
        for (int32_t y = 0; y < size_.height; ++y) {
            for (int32_t x = 0; x < size_.width; ++x) set(x, y, T(value(x, y)));
        }
    }

    std::vector<T> values() const {
        std::vector<T> result;
        for (int32_t y = 0; y < size_.height; ++y) {
            for (int32_t x = 0; x < size_.width; ++x) result.push_back(get(x, y));
        }
        return result;
    }

private:
    size_t rowBytes() const { return size_t(size_.width) * sizeof(T); }
    uint8_t* address(int32_t x, int32_t y) const {
        return bytes_.data() + ptrdiff_t{y} * step_ + ptrdiff_t{x} * ptrdiff_t{sizeof(T)};
    }

    ImageSize size_;
    int32_t step_;
    FencedBytes bytes_;
};

/// A plane-array volume. Each plane is fenced on its own, and so is the array of their pointers.
template <class T>
class Volume {
public:
    explicit Volume(VolumeSize size, Rows rows = {})
        : size_(size), pointers_(size.depth, {.atStart = rows.fence.atStart}) {
        for (T*& pointer : pointers_) {
            pointer = planes_.emplace_back(ImageSize{size.width, size.height}, rows).origin();
        }
    }

    VolumeSize size() const { return size_; }
    Cuboid whole() const { return {0, 0, 0, size_.width, size_.height, size_.depth}; }
    T* const* planes() const { return pointers_.data(); }
    int32_t step() const { return planes_[0].step(); }
    T& operator()(int32_t x, int32_t y, int32_t z) const { return planes_[z](x, y); }

    /// Calls visit(x, y, z) for every voxel, plane by plane.
    void forEach(const auto& visit) const {
        for (int32_t z = 0; z < size_.depth; ++z) {
            planes_[z].forEach([&](int32_t x, int32_t y) { visit(x, y, z); });
        }
    }

    /// Sets every voxel to value(x, y, z).
    void fill(const auto& value) const {
        forEach([&](int32_t x, int32_t y, int32_t z) { (*this)(x, y, z) = T(value(x, y, z)); });
    }

    std::vector<T> values() const {
        std::vector<T> result;
        forEach([&](int32_t x, int32_t y, int32_t z) { result.push_back((*this)(x, y, z)); });
        return result;
    }

private:
    VolumeSize size_;
    std::vector<Image<T>> planes_;
    Fenced<T*> pointers_;
};

}  // namespace kvtr::test
