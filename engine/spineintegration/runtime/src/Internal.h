#pragma once
// Helpers shared by the runtime's sources: owned strings and arrays, the float maths every pose step uses.

#include <cmath>
#include <cstring>

namespace spine_detail {

constexpr float kPi = 3.1415926535897932385f;
constexpr float kPi2 = kPi * 2;
constexpr float kDegRad = kPi / 180;
constexpr float kRadDeg = 180 / kPi;

inline float cosDeg(float degrees) {
    return std::cos(degrees * kDegRad);
}
inline float sinDeg(float degrees) {
    return std::sin(degrees * kDegRad);
}
inline float atan2Deg(float y, float x) {
    return std::atan2(y, x) * kRadDeg;
}
inline float signum(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

// Wraps degrees into [-180, 180] the way the editor's runtimes do (rounding through a large offset). An
// angle beyond the offset's range (a damaged file) would overflow the int: it is wrapped by remainder.
inline float wrapDegrees(float degrees) {
    constexpr float kOffsetRange = 16384.0f * 360.0f;
    if (!(std::fabs(degrees) < kOffsetRange)) {
        return std::isfinite(degrees) ? std::remainder(degrees, 360.0f) : degrees;
    }
    return degrees - (16384 - static_cast<int>(16384.499999999996 - degrees / 360)) * 360;
}

// Strings and arrays owned by runtime objects are made and released only through these.
inline char* copyString(const char* text) {
    if (!text) {
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}
inline void freeString(const char* text) {
    delete[] text;
}

template <typename T> T* newArray(int count) {
    return count > 0 ? new T[static_cast<std::size_t>(count)]() : nullptr;
}
template <typename T> void freeArray(T* items) {
    delete[] items;
}

template <typename T> T* copyArray(const T* items, int count) {
    T* copy = newArray<T>(count);
    for (int i = 0; i < count; ++i) {
        copy[i] = items[i];
    }
    return copy;
}

} // namespace spine_detail

struct spSlot;
struct spVertexAttachment;

namespace spine_detail {
// Resizes the slot's deform array to count floats (keeping the values within the old size) and returns it.
float* setSlotDeformSize(spSlot* slot, int count);
// The next unique id of a vertex attachment (deform timelines are keyed by it).
int nextVertexAttachmentId();
} // namespace spine_detail
