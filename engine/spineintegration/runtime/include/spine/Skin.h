#pragma once
/* A skin maps (slot index, placeholder name) to an attachment; it owns its attachments. */

#include "spine/Attachment.h"
#include "spine/Platform.h"

SP_C_BEGIN

struct spSkeleton;

typedef struct spSkin {
    const char* name;
} spSkin;

spSkin* spSkin_create(const char* name);
void spSkin_dispose(spSkin* self);

/* Takes ownership of attachment; a second one under the same key replaces (and frees) the first. */
void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment);
/* Null when the skin has no attachment under that key. */
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name);
/* The placeholder name of the slot's attachmentIndex-th entry, or null. */
const char* spSkin_getAttachmentName(const spSkin* self, int slotIndex, int attachmentIndex);
/* For each slot of the skeleton showing an attachment of oldSkin: shows this skin's attachment of the same
 * placeholder, where it has one. */
void spSkin_attachAll(const spSkin* self, struct spSkeleton* skeleton, const spSkin* oldSkin);

SP_C_END
