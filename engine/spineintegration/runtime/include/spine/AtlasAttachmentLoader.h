#pragma once
/* The loader that finds each region and mesh's image in an atlas. With a null atlas it makes every
 * attachment without a texture region (for tools that read skeleton files without images). */

#include "spine/Atlas.h"
#include "spine/AttachmentLoader.h"

SP_C_BEGIN

typedef struct spAtlasAttachmentLoader {
    spAttachmentLoader super;
    spAtlas* atlas;
} spAtlasAttachmentLoader;

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);

SP_C_END
