#pragma once
/* Setup data of one slot: its bone, colours, setup attachment and blend mode. */

#include "spine/BoneData.h"
#include "spine/Color.h"
#include "spine/Platform.h"

SP_C_BEGIN

typedef enum {
    SP_BLEND_MODE_NORMAL,
    SP_BLEND_MODE_ADDITIVE,
    SP_BLEND_MODE_MULTIPLY,
    SP_BLEND_MODE_SCREEN
} spBlendMode;

typedef struct spSlotData {
    int index;
    const char* name;
    const spBoneData* boneData;
    const char* attachmentName; /* null: no attachment in the setup pose */
    spColor color;
    spColor* darkColor; /* null: the slot uses no tint black */
    spBlendMode blendMode;
} spSlotData;

spSlotData* spSlotData_create(const int index, const char* name, spBoneData* boneData);
void spSlotData_dispose(spSlotData* self);
/* Copies the name; null clears it. */
void spSlotData_setAttachmentName(spSlotData* self, const char* attachmentName);

SP_C_END
