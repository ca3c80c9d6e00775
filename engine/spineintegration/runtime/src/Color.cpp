// Colour helpers of the C interface.
#include "spine/Color.h"

#include <algorithm>

// Creates, sets and adds colours in place. Adding clamps all four channels to 0 to 1, while
// setting stores values as given.
spColor* spColor_create(void) {
    return new spColor{0, 0, 0, 0};
}
void spColor_dispose(spColor* self) {
    delete self;
}
void spColor_setFromFloats(spColor* self, float r, float g, float b, float a) {
    *self = spColor{r, g, b, a};
}
void spColor_setFromColor(spColor* self, spColor* otherColor) {
    *self = *otherColor;
}
// Clamps after summing, so 0.8 + 0.5 ends at 1 and a negative amount stops at 0.
void spColor_addFloats(spColor* self, float r, float g, float b, float a) {
    self->r += r;
    self->g += g;
    self->b += b;
    self->a += a;
    spColor_clamp(self);
}
void spColor_addColor(spColor* self, spColor* otherColor) {
    spColor_addFloats(self, otherColor->r, otherColor->g, otherColor->b, otherColor->a);
}
void spColor_clamp(spColor* self) {
    self->r = std::clamp(self->r, 0.0f, 1.0f);
    self->g = std::clamp(self->g, 0.0f, 1.0f);
    self->b = std::clamp(self->b, 0.0f, 1.0f);
    self->a = std::clamp(self->a, 0.0f, 1.0f);
}
