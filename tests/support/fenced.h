// Memory that catches a stray access.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kvtr::test {

/// Where a buffer lies between two inaccessible pages. Any access past the end that touches a page
/// crashes the test. Elsewhere a write is found when the buffer is released, and a read by
/// AddressSanitizer.
struct Fence {
    bool atStart = false;  ///< Touch the page before the buffer instead of the one after it.
    size_t gap = 0;        ///< Bytes between the buffer and that page, to choose its alignment.
};

inline constexpr Fence kBothFences[] = {{.atStart = false}, {.atStart = true}};

/// The pages of one fenced buffer. Its bytes start as 0xA5.
class FencedBytes {
public:
    FencedBytes(size_t size, Fence fence);
    FencedBytes(const FencedBytes&) = delete;
    FencedBytes& operator=(const FencedBytes&) = delete;
    ~FencedBytes();

    uint8_t* data() const { return data_; }

    /// Puts bytes inside the buffer off limits too, such as the padding between rows.
    void forbid(size_t offset, size_t size);

private:
    void guard(std::span<uint8_t> bytes);

    std::span<uint8_t> mapping_;
    uint8_t* data_;
    std::vector<std::span<uint8_t>> guarded_;
};

/// An array of exactly `size` elements.
template <class T>
class Fenced {
public:
    explicit Fenced(size_t size, Fence fence = {})
        : bytes_(std::make_unique<FencedBytes>(size * sizeof(T), fence)), size_(size) {}

    explicit Fenced(const std::vector<T>& values, Fence fence = {}) : Fenced(values.size(), fence) {
        std::ranges::copy(values, data());
    }

    T* data() const { return reinterpret_cast<T*>(bytes_->data()); }
    size_t size() const { return size_; }
    T* begin() const { return data(); }
    T* end() const { return data() + size_; }
    T& operator[](size_t i) const { return data()[i]; }

    std::vector<T> values() const { return {begin(), end()}; }

private:
    std::unique_ptr<FencedBytes> bytes_;
    size_t size_;
};

}  // namespace kvtr::test
