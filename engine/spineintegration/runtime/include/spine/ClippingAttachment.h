#pragma once
/* A polygon that clips the slots drawn after it, up to and including endSlot (null: to the last slot). */

#include "spine/SlotData.h"
#include "spine/VertexAttachment.h"

SP_C_BEGIN

typedef struct spClippingAttachment {
    spVertexAttachment super;
    spSlotData* endSlot;
} spClippingAttachment;

spClippingAttachment* spClippingAttachment_create(const char* name);

SP_C_END
