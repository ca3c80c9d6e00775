// Growable value arrays of the C interface, generated from one template.
#include "spine/Array.h"

#include "Internal.h"

#include <algorithm>

namespace {

// Value initialisation gives 0 for the number types and null for the pointer types. This is what
// pop and peek return on an empty array.
template <typename T> T emptyValue() {
    return T();
}

// A negative capacity counts as 0. The array starts with size 0 whatever the capacity, so the
// reserved slots are not yet elements.
template <typename Array, typename T> Array* createArray(int initialCapacity) {
    auto* self = new Array();
    self->size = 0;
    self->capacity = std::max(0, initialCapacity);
    self->items = spine_detail::newArray<T>(self->capacity);
    return self;
}

// Only ever grows, and to exactly newCapacity; any rounding up is left to the callers. When it
// does grow, items moves to a new block, so pointers into the old one must not be kept across a
// call that can add elements.
template <typename Array, typename T> void ensureArrayCapacity(Array* self, int newCapacity) {
    if (self->capacity >= newCapacity) {
        return;
    }
    // The new block has to exist before the old one is freed, because the elements are copied from
    // one to the other. Only the first size elements are carried over; spare slots are not.
    T* items = spine_detail::newArray<T>(newCapacity);
    std::copy(self->items, self->items + self->size, items);
    spine_detail::freeArray(self->items);
    self->items = items;
    self->capacity = newCapacity;
}

// A negative size is treated as 0. Shrinking keeps the block and its contents. Growing within the
// capacity writes nothing to the slots that become elements, so after a clear, setting the size to
// 3 brings back the first three old values; callers should fill the new slots themselves.
template <typename Array, typename T> Array* setArraySize(Array* self, int newSize) {
    newSize = std::max(0, newSize);
    if (self->capacity < newSize) {
        // Takes the largest of 8, the requested size and 1.75 times the old size. With size and
        // capacity 10 and a request for 12, 17.5 is cut to 17, so the capacity becomes 17. A
        // request for 40 gives exactly 40.
        ensureArrayCapacity<Array, T>(self,
                                      std::max(8, std::max(newSize, static_cast<int>(self->size * 1.75f))));
    }
    self->size = newSize;
    return self;
}

// The value is taken by copy, so adding an element of the same array still works when growing
// frees the block it came from.
template <typename Array, typename T> void addToArray(Array* self, T value) {
    if (self->size == self->capacity) {
        // Starting from nothing, the capacity goes 8, 14, 24. The floor of 8 is needed as well as
        // the factor: 0 and 1 times 1.75 are cut to 0 and 1, which would leave no room for the
        // write below.
        ensureArrayCapacity<Array, T>(self, std::max(8, static_cast<int>(self->size * 1.75f)));
    }
    self->items[self->size++] = value;
}

} // namespace

// Defines the C functions for one array type, with NAME pasted in front of each function name.
// Dispose accepts null, the other functions do not. Clear keeps the capacity for reuse.
// addAllValues reserves just size + count in one step, without the 1.75 factor, and its offset
// counts elements in values. removeAt ignores an index outside the array and shifts the later
// elements down, so their order is kept.
#define SP_DEFINE_ARRAY(NAME, TYPE)                                                                          \
    NAME* NAME##_create(int initialCapacity) {                                                               \
        return createArray<NAME, TYPE>(initialCapacity);                                                     \
    }                                                                                                        \
    void NAME##_dispose(NAME* self) {                                                                        \
        if (self) {                                                                                          \
            spine_detail::freeArray(self->items);                                                            \
            delete self;                                                                                     \
        }                                                                                                    \
    }                                                                                                        \
    void NAME##_clear(NAME* self) {                                                                          \
        self->size = 0;                                                                                      \
    }                                                                                                        \
    NAME* NAME##_setSize(NAME* self, int newSize) {                                                          \
        return setArraySize<NAME, TYPE>(self, newSize);                                                      \
    }                                                                                                        \
    void NAME##_ensureCapacity(NAME* self, int newCapacity) {                                                \
        ensureArrayCapacity<NAME, TYPE>(self, newCapacity);                                                  \
    }                                                                                                        \
    void NAME##_add(NAME* self, TYPE value) {                                                                \
        addToArray<NAME, TYPE>(self, value);                                                                 \
    }                                                                                                        \
    void NAME##_addAll(NAME* self, NAME* other) {                                                            \
        for (int i = 0; i < other->size; ++i) {                                                              \
            addToArray<NAME, TYPE>(self, other->items[i]);                                                   \
        }                                                                                                    \
    }                                                                                                        \
    void NAME##_addAllValues(NAME* self, TYPE* values, int offset, int count) {                              \
        ensureArrayCapacity<NAME, TYPE>(self, self->size + count);                                           \
        for (int i = 0; i < count; ++i) {                                                                    \
            self->items[self->size++] = values[offset + i];                                                  \
        }                                                                                                    \
    }                                                                                                        \
    void NAME##_removeAt(NAME* self, int index) {                                                            \
        if (index < 0 || index >= self->size) {                                                              \
            return;                                                                                          \
        }                                                                                                    \
        std::copy(self->items + index + 1, self->items + self->size, self->items + index);                   \
        --self->size;                                                                                        \
    }                                                                                                        \
    int NAME##_contains(NAME* self, TYPE value) {                                                            \
        return std::find(self->items, self->items + self->size, value) != self->items + self->size;          \
    }                                                                                                        \
    TYPE NAME##_pop(NAME* self) {                                                                            \
        return self->size > 0 ? self->items[--self->size] : emptyValue<TYPE>();                              \
    }                                                                                                        \
    TYPE NAME##_peek(NAME* self) {                                                                           \
        return self->size > 0 ? self->items[self->size - 1] : emptyValue<TYPE>();                            \
    }

// Contains compares with ==, so floats must match exactly and a NaN is never found. In the two
// pointer types below it compares addresses, and disposing such an array frees the list of
// pointers but not the arrays they point to.
SP_DEFINE_ARRAY(spFloatArray, float)
SP_DEFINE_ARRAY(spIntArray, int)
SP_DEFINE_ARRAY(spShortArray, short)
using UnsignedShort = unsigned short;
// The alias gives the macro a one-word name for the element type.
SP_DEFINE_ARRAY(spUnsignedShortArray, UnsignedShort)
SP_DEFINE_ARRAY(spArrayFloatArray, spFloatArray*)
SP_DEFINE_ARRAY(spArrayShortArray, spShortArray*)
