// The allocator behind MALLOC/FREE and the default whole-file reader.
#include "spine/extension.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// Allocates and frees memory through two replaceable function pointers, and reads whole files into
// buffers from that allocator. A block must be released by the counterpart of the function that
// made it, so both pointers should be set together, before anything is allocated.
void* (*mallocFunction)(size_t) = std::malloc;
void (*freeFunction)(void*) = std::free;
} // namespace

void* _spMalloc(size_t size, const char*, int) {
    return mallocFunction(size);
}
void* _spCalloc(size_t num, size_t size, const char* file, int line) {
    // Rejects a count whose product with size would wrap around and yield too small a block.
    if (size != 0 && num > std::numeric_limits<size_t>::max() / size) {
        return nullptr;
    }
    void* memory = _spMalloc(num * size, file, line);
    if (memory) {
        std::memset(memory, 0, num * size);
    }
    return memory;
}
void* _spRealloc(void* ptr, size_t size) {
    return std::realloc(ptr, size);
}
void _spFree(void* ptr) {
    freeFunction(ptr);
}
void _spSetMalloc(void* (*function)(size_t size)) {
    mallocFunction = function ? function : std::malloc;
}
void _spSetFree(void (*function)(void* ptr)) {
    freeFunction = function ? function : std::free;
}

// Returns a buffer the caller releases with _spFree. It carries an extra zero byte that length
// does not count; on failure the result is null and length is 0.
char* _spReadFile(const char* path, int* length) {
    if (length) {
        *length = 0;
    }
    if (!path) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return nullptr;
    }
    char* data = nullptr;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
    }
    // The size must fit the int behind length.
    if (size >= 0 && size < std::numeric_limits<int>::max() && std::fseek(file, 0, SEEK_SET) == 0) {
        data = static_cast<char*>(_spMalloc(static_cast<size_t>(size) + 1, __FILE__, __LINE__));
        // A short read counts as failure, so no partly filled buffer is returned.
        if (data && std::fread(data, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size)) {
            data[size] = 0;
            if (length) {
                *length = static_cast<int>(size);
            }
        } else {
            _spFree(data);
            data = nullptr;
        }
    }
    std::fclose(file);
    return data;
}
