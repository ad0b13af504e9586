/*
 * Places each buffer in its own page mapping, up against an inaccessible page, with the spare
 * bytes around it set to a canary. The constructor maps and fills the pages, then passes the spare
 * bytes to guard(), which lists them and poisons them for AddressSanitizer. forbid() adds ranges
 * inside the buffer to the same list, and the destructor searches that list for changed bytes
 * before it unmaps.
 */
#include "support/fenced.h"

#include <gtest/gtest.h>

#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size)
#define ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif

namespace kvtr::test {
namespace {

constexpr size_t kPage = 4096;
constexpr uint8_t kCanary = 0xA5;

/// Pages of which all but the first and the last are accessible.
std::span<uint8_t> mapFenced(size_t innerBytes) {
    const size_t size = innerBytes + 2 * kPage;
#ifdef _WIN32
    auto* pages = static_cast<uint8_t*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
    const bool mapped =
        pages && VirtualAlloc(pages + kPage, innerBytes, MEM_COMMIT, PAGE_READWRITE);
#else
    auto* pages =
        static_cast<uint8_t*>(mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    const bool mapped =
        pages != MAP_FAILED && mprotect(pages + kPage, innerBytes, PROT_READ | PROT_WRITE) == 0;
#endif
    if (!mapped) throw std::bad_alloc();
    return {pages, size};
}

void unmap(std::span<uint8_t> pages) {
#ifdef _WIN32
    VirtualFree(pages.data(), 0, MEM_RELEASE);
#else
    munmap(pages.data(), pages.size());
#endif
}

}  // namespace

// The inner part is larger than size + gap: 4096 bytes without a gap get 8192, and an empty buffer
// still gets one page.
FencedBytes::FencedBytes(size_t size, Fence fence)
    : mapping_(mapFenced(((size + fence.gap) / kPage + 1) * kPage)) {
    const auto inner = mapping_.subspan(kPage, mapping_.size() - 2 * kPage);
    const size_t offset = fence.atStart ? fence.gap : inner.size() - fence.gap - size;
    std::ranges::fill(inner, kCanary);
    data_ = inner.data() + offset;
    guard(inner.first(offset));
    guard(inner.subspan(offset + size));
}

FencedBytes::~FencedBytes() {
    // Unpoisoning comes first, since the search below reads the guarded bytes.
    ASAN_UNPOISON_MEMORY_REGION(mapping_.data(), mapping_.size());
    for (const std::span<uint8_t> bytes : guarded_) {
        const auto stray = std::ranges::find_if(bytes, [](uint8_t b) { return b != kCanary; });
        if (stray != bytes.end()) ADD_FAILURE() << "stray write at offset " << &*stray - data_;
    }
    unmap(mapping_);
}

void FencedBytes::forbid(size_t offset, size_t size) {
    // Nothing refills the range, so it must still hold the canary when it is forbidden.
    guard({data_ + offset, size});
}

void FencedBytes::guard(std::span<uint8_t> bytes) {
    guarded_.push_back(bytes);
    ASAN_POISON_MEMORY_REGION(bytes.data(), bytes.size());
}

}  // namespace kvtr::test
