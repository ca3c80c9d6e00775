/*
 * Declares a plain four-float colour that other structs embed by value, with create and dispose
 * calls for heap copies and operations that change self in place.
 */
#pragma once
/* An RGBA colour, each channel 0 to 1. */

#include "spine/Platform.h"

SP_C_BEGIN

typedef struct spColor {
    float r, g, b, a;
} spColor;

spColor* spColor_create(void);
void spColor_dispose(spColor* self);
void spColor_setFromFloats(spColor* self, float r, float g, float b, float a);
void spColor_setFromColor(spColor* self, spColor* otherColor);
void spColor_addFloats(spColor* self, float r, float g, float b, float a);
void spColor_addColor(spColor* self, spColor* otherColor);
void spColor_clamp(spColor* self);

SP_C_END
