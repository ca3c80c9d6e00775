#pragma once
/* Reads skeleton data from the editor's JSON export of version 3.6; the same contract as the binary reader.
 */

#include "spine/Atlas.h"
#include "spine/AttachmentLoader.h"
#include "spine/SkeletonData.h"

SP_C_BEGIN

typedef struct spSkeletonJson {
    float scale;
    spAttachmentLoader* attachmentLoader;
    const char* error;
} spSkeletonJson;

spSkeletonJson* spSkeletonJson_createWithLoader(spAttachmentLoader* attachmentLoader);
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
void spSkeletonJson_dispose(spSkeletonJson* self);

/* json: 0-terminated text. */
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json);
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path);

SP_C_END
