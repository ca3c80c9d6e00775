#pragma once
/* Reads skeleton data from the editor's binary export (.skel) of version 3.6. Positions are multiplied by
 * scale. On failure the read functions return null and `error` says why (valid until the next read or the
 * loader's disposal). */

#include "spine/Atlas.h"
#include "spine/AttachmentLoader.h"
#include "spine/SkeletonData.h"

SP_C_BEGIN

typedef struct spSkeletonBinary {
    float scale;
    spAttachmentLoader* attachmentLoader;
    const char* error;
} spSkeletonBinary;

/* Uses (does not own) the loader. */
spSkeletonBinary* spSkeletonBinary_createWithLoader(spAttachmentLoader* attachmentLoader);
/* With an atlas attachment loader of its own; atlas may be null (attachments without texture regions). */
spSkeletonBinary* spSkeletonBinary_create(spAtlas* atlas);
void spSkeletonBinary_dispose(spSkeletonBinary* self);

spSkeletonData* spSkeletonBinary_readSkeletonData(spSkeletonBinary* self, const unsigned char* binary,
                                                  const int length);
/* Reads the file through _spUtil_readFile. */
spSkeletonData* spSkeletonBinary_readSkeletonDataFile(spSkeletonBinary* self, const char* path);

SP_C_END
