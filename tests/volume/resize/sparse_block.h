// A block volume whose planes lie gigabytes apart, with only the pages of its voxels mapped, so
// that plane offsets beyond 32 bits can be tested without the memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include "kvtr.h"

namespace kvtr::test {

class SparseBlock {
public:
    SparseBlock(VolumeSize size, int32_t step, int32_t planeStep)
        : size_(size), step_(step), planeStep_(planeStep) {
        bytes_ = size_t(planeStep) * (size.depth - 1) + size_t(step) * size.height + kPage;
#ifdef _WIN32
        base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes_, MEM_RESERVE, PAGE_NOACCESS));
#else
        void* pages = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = pages == MAP_FAILED ? nullptr : static_cast<uint8_t*>(pages);
#endif
        if (base_ == nullptr) return;
        for (int32_t z = 0; z < size.depth; ++z) {
            const size_t first = size_t(planeStep) * z, last = first + size_t(step) * size.height;
            const size_t begin = first / kPage * kPage, end = (last + kPage - 1) / kPage * kPage;
#ifdef _WIN32
            VirtualAlloc(base_ + begin, end - begin, MEM_COMMIT, PAGE_READWRITE);
#else
            mprotect(base_ + begin, end - begin, PROT_READ | PROT_WRITE);
#endif
        }
    }
    SparseBlock(const SparseBlock&) = delete;
    SparseBlock& operator=(const SparseBlock&) = delete;
    ~SparseBlock() {
        if (base_ == nullptr) return;
#ifdef _WIN32
        VirtualFree(base_, 0, MEM_RELEASE);
#else
        munmap(base_, bytes_);
#endif
    }

    bool mapped() const {
        return base_ != nullptr;
    }
    VolumeSize size() const {
        return size_;
    }
    uint8_t* origin() const {
        return base_;
    }
    int32_t step() const {
        return step_;
    }
    int32_t planeStep() const {
        return planeStep_;
    }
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
    static constexpr size_t kPage = 1 << 16;  // also the granularity of a reservation on Windows

    VolumeSize size_;
    int32_t step_, planeStep_;
    size_t bytes_ = 0;
    uint8_t* base_ = nullptr;
};

}  // namespace kvtr::test
