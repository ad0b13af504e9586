// What both examples share: stopping at the first call that does not succeed, and writing pictures.
#ifndef KVTR_EXAMPLE_H
#define KVTR_EXAMPLE_H

#include <kvtr.h>
#include <stb/stb_image_write.h>
#include <stdio.h>
#include <stdlib.h>

static const double kPi = 3.14159265358979323846;

// A positive status is a warning: the call did its work, or found that there was none. These
// examples expect every call to do its work, so they stop at anything but StatusOk.
#define CHECK(call) checkStatus((call), #call, __LINE__)

static void checkStatus(Status status, const char* call, int line) {
    if (status == StatusOk) return;
    fprintf(stderr, "line %d: %s returned status %d\n", line, call, (int)status);
    exit(EXIT_FAILURE);
}

// Memory that the examples cannot do without.
static void* allocate(size_t bytes) {
    void* block = calloc(1, bytes);
    if (!block) {
        fprintf(stderr, "out of memory\n");
        exit(EXIT_FAILURE);
    }
    return block;
}

// Writes 8-bit pixels of `channels` channels, rows `stride` bytes apart, to a PNG file.
static void savePng(const char* path, int width, int height, int channels, const uint8_t* pixels,
                    int stride) {
    if (!stbi_write_png(path, width, height, channels, pixels, stride)) {
        fprintf(stderr, "could not write %s\n", path);
        exit(EXIT_FAILURE);
    }
    printf("%s\n", path);
}

#endif
