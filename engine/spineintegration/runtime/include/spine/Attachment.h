#pragma once
/* The common head of every attachment; `type` tells which attachment struct it starts. */

#include "spine/Platform.h"

SP_C_BEGIN

struct spAttachmentLoader;

typedef enum {
    SP_ATTACHMENT_REGION,
    SP_ATTACHMENT_BOUNDING_BOX,
    SP_ATTACHMENT_MESH,
    SP_ATTACHMENT_LINKED_MESH,
    SP_ATTACHMENT_PATH,
    SP_ATTACHMENT_POINT,
    SP_ATTACHMENT_CLIPPING
} spAttachmentType;

typedef struct spAttachment {
    const char* name;
    spAttachmentType type;
    const void* vtable;
    struct spAttachmentLoader* attachmentLoader;
} spAttachment;

/* Releases any attachment kind (a linked mesh leaves its parent's shared arrays alone). */
void spAttachment_dispose(spAttachment* self);

SP_C_END
