#pragma once
/* A polygon for hit tests; never drawn. */

#include "spine/VertexAttachment.h"

SP_C_BEGIN

typedef struct spBoundingBoxAttachment {
    spVertexAttachment super;
} spBoundingBoxAttachment;

spBoundingBoxAttachment* spBoundingBoxAttachment_create(const char* name);

SP_C_END
