#pragma once
/* A cubic bezier path (3 vertices per knot: in-handle, point, out-handle) that path constraints follow. */

#include "spine/VertexAttachment.h"

SP_C_BEGIN

typedef struct spPathAttachment {
    spVertexAttachment super;
    int lengthsLength;
    float* lengths; /* cumulative length at the end of each curve */
    int closed, constantSpeed;
} spPathAttachment;

spPathAttachment* spPathAttachment_create(const char* name);

SP_C_END
