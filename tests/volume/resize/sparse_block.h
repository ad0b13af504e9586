// A block volume whose planes lie gigabytes apart, with only the pages of its voxels mapped, so
// that plane offsets beyond 32 bits can be tested without the memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kvtr.h"

namespace kvtr::test {

class SparseBlock {
public:
    /// Reserves the whole extent of the planes and maps the rows of each. Steps are in bytes.
    SparseBlock(VolumeSize size, int32_t step, int32_t planeStep);
    SparseBlock(const SparseBlock&) = delete;
    SparseBlock& operator=(const SparseBlock&) = delete;
    ~SparseBlock();

    bool mapped() const { return base_ != nullptr; }
    VolumeSize size() const { return size_; }
    uint8_t* origin() const { return base_; }
    int32_t step() const { return step_; }
    int32_t planeStep() const { return planeStep_; }
    uint8_t& operator()(int32_t x, int32_t y, int32_t z) const {
        return base_[ptrdiff_t{planeStep_} * z + ptrdiff_t{step_} * y + x];
    }

    /// Sets every voxel to value(x, y, z).
    void fill(const auto& value) const {
        for (int32_t z = 0; z < size_.depth; ++z) {
            for (int32_t y = 0; y < size_.height; ++y) {
                for (int32_t x = 0; x < size_.width; ++x)
                    (*this)(x, y, z) = uint8_t(value(x, y, z));
            }
        }
    }

private:
    VolumeSize size_;
    int32_t step_, planeStep_;
    size_t bytes_ = 0;
    uint8_t* base_ = nullptr;
};

}  // namespace kvtr::test
