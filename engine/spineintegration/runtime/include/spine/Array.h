/*
 * Stamps out one growable array type per element type from a single macro, each with its own
 * struct and the same set of functions, so C code gets typed lists without templates. Callers hold
 * the struct by pointer and pass it as the first argument to every function except create. The
 * pointer arrays nest the plain ones, so their element types have to be declared first.
 */
#pragma once
/* Growable arrays of plain values. `items` holds `size` valid values; the array owns `items`. */

#include "spine/Platform.h"

/* The array name is pasted into each function name: SP_DECLARE_ARRAY(spFloatArray, float) declares
   spFloatArray_add taking a float, and for spArrayFloatArray items becomes spFloatArray**. The
   macro's text already ends in a semicolon, so its uses carry none. A function pointer element
   needs a typedef first, because TYPE is placed directly before the star and the parameter name. */
SP_C_BEGIN

#define SP_DECLARE_ARRAY(NAME, TYPE)                                                                         \
    typedef struct NAME {                                                                                    \
        int size;                                                                                            \
        int capacity;                                                                                        \
        TYPE* items;                                                                                         \
    } NAME;                                                                                                  \
    NAME* NAME##_create(int initialCapacity);                                                                \
    void NAME##_dispose(NAME* self);                                                                         \
    void NAME##_clear(NAME* self);                                                                           \
    NAME* NAME##_setSize(NAME* self, int newSize);                                                           \
    void NAME##_ensureCapacity(NAME* self, int newCapacity);                                                 \
    void NAME##_add(NAME* self, TYPE value);                                                                 \
    void NAME##_addAll(NAME* self, NAME* other);                                                             \
    void NAME##_addAllValues(NAME* self, TYPE* values, int offset, int count);                               \
    void NAME##_removeAt(NAME* self, int index);                                                             \
    int NAME##_contains(NAME* self, TYPE value);                                                             \
    TYPE NAME##_pop(NAME* self);                                                                             \
    TYPE NAME##_peek(NAME* self);

SP_DECLARE_ARRAY(spFloatArray, float)
SP_DECLARE_ARRAY(spIntArray, int)
SP_DECLARE_ARRAY(spShortArray, short)
SP_DECLARE_ARRAY(spUnsignedShortArray, unsigned short)
SP_DECLARE_ARRAY(spArrayFloatArray, spFloatArray*)
SP_DECLARE_ARRAY(spArrayShortArray, spShortArray*)

SP_C_END
