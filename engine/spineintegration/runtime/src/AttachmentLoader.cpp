// The attachment loader interface and the atlas-backed loader.
#include "spine/AttachmentLoader.h"

#include "Internal.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/PathAttachment.h"
#include "spine/PointAttachment.h"
#include "spine/RegionAttachment.h"

#include <string>

using namespace spine_detail;

namespace {
// Sends attachment creation, configuration and disposal through a function table held by each
// loader, and supplies a table whose create function looks regions up in an atlas. A create call
// first clears the loader's two error strings and then runs the table's function. If a region is
// missing or the type is unknown, that function sets the errors and returns null. On success the
// attachment receives a pointer back to its loader.
const spAttachmentLoaderFunctions* functionsOf(spAttachmentLoader* self) {
    return static_cast<const spAttachmentLoaderFunctions*>(self->vtable);
}
} // namespace

// Overwrites the error pointers without freeing them, so it is meant for a new loader; on one in
// use the old strings would leak. The table is kept by pointer and must outlive the loader.
void _spAttachmentLoader_init(spAttachmentLoader* self, const spAttachmentLoaderFunctions* functions) {
    self->vtable = functions;
    self->error1 = nullptr;
    self->error2 = nullptr;
}

// Frees the error strings and nothing else. Setting them to null afterwards allows repeated calls,
// and both setError and createAttachment use this as a reset.
void _spAttachmentLoader_deinit(spAttachmentLoader* self) {
    freeString(self->error1);
    freeString(self->error2);
    self->error1 = self->error2 = nullptr;
}

// The old strings are freed before the new ones are copied, so the arguments must not point at
// this loader's own error1 or error2. A null argument is stored as an empty string.
void _spAttachmentLoader_setError(spAttachmentLoader* self, const char* error1, const char* error2) {
    _spAttachmentLoader_deinit(self);
    self->error1 = copyString(error1 ? error1 : "");
    self->error2 = copyString(error2 ? error2 : "");
}

void _spAttachmentLoader_setUnknownTypeError(spAttachmentLoader* self, spAttachmentType type) {
    // The temporary number string lives until this call returns, which is long enough because
    // setError stores a copy.
    _spAttachmentLoader_setError(self,
                                 "Unknown attachment type: ", std::to_string(static_cast<int>(type)).c_str());
}

void spAttachmentLoader_dispose(spAttachmentLoader* self) {
    if (self && functionsOf(self)->dispose) {
        functionsOf(self)->dispose(self);
    }
}

// Errors are cleared first, so text found after a null result belongs to this call. Unlike the
// other entries, createAttachment is called without a check, so each table must supply it.
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* self, spSkin* skin,
                                                  spAttachmentType type, const char* name, const char* path) {
    _spAttachmentLoader_deinit(self);
    spAttachment* attachment = functionsOf(self)->createAttachment(self, skin, type, name, path);
    if (attachment) {
        attachment->attachmentLoader = self;
    }
    return attachment;
}

void spAttachmentLoader_configureAttachment(spAttachmentLoader* self, spAttachment* attachment) {
    if (functionsOf(self)->configureAttachment) {
        functionsOf(self)->configureAttachment(self, attachment);
    }
}

// Only forwards to the table. With no entry there nothing is released, and the attachment has to
// be freed through spAttachment_dispose.
void spAttachmentLoader_disposeAttachment(spAttachmentLoader* self, spAttachment* attachment) {
    if (functionsOf(self)->disposeAttachment) {
        functionsOf(self)->disposeAttachment(self, attachment);
    }
}

namespace {

spAttachment* createAtlasAttachment(spAttachmentLoader* loader, spSkin*, spAttachmentType type,
                                    const char* name, const char* path) {
    auto* self = reinterpret_cast<spAtlasAttachmentLoader*>(loader);
    switch (type) {
    case SP_ATTACHMENT_REGION: {
        spAtlasRegion* region = nullptr;
        // Without an atlas the region stays null and creation goes on. With an atlas, an unknown
        // path is an error and no attachment is built.
        if (self->atlas) {
            region = spAtlas_findRegion(self->atlas, path);
            if (!region) {
                _spAttachmentLoader_setError(loader, "Region not found: ", path);
                return nullptr;
            }
        }
        spRegionAttachment* attachment = spRegionAttachment_create(name);
        if (region) {
            // The attachment borrows the region and does not free it, so the atlas has to outlive
            // the attachment.
            attachment->rendererObject = region;
            spRegionAttachment_setUVs(attachment, region->u, region->v, region->u2, region->v2,
                                      region->rotate);
            attachment->regionOffsetX = region->offsetX;
            attachment->regionOffsetY = region->offsetY;
            attachment->regionWidth = region->width;
            attachment->regionHeight = region->height;
            attachment->regionOriginalWidth = region->originalWidth;
            attachment->regionOriginalHeight = region->originalHeight;
        } else {
            // With no region to take bounds from, the UVs cover the full 0 to 1 range, unrotated.
            spRegionAttachment_setUVs(attachment, 0, 0, 1, 1, 0);
        }
        return &attachment->super;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
        spAtlasRegion* region = nullptr;
        if (self->atlas) {
            region = spAtlas_findRegion(self->atlas, path);
            if (!region) {
                _spAttachmentLoader_setError(loader, "Region not found: ", path);
                return nullptr;
            }
        }
        spMeshAttachment* attachment = spMeshAttachment_create(name);
        // Unlike the region case, no UVs are computed here: the mesh only receives the region's
        // bounds, rotation flag and sizes.
        if (region) {
            attachment->rendererObject = region;
            attachment->regionU = region->u;
            attachment->regionV = region->v;
            attachment->regionU2 = region->u2;
            attachment->regionV2 = region->v2;
            attachment->regionRotate = region->rotate;
            attachment->regionOffsetX = region->offsetX;
            attachment->regionOffsetY = region->offsetY;
            attachment->regionWidth = region->width;
            attachment->regionHeight = region->height;
            attachment->regionOriginalWidth = region->originalWidth;
            attachment->regionOriginalHeight = region->originalHeight;
        }
        return &attachment->super.super;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
        return &spBoundingBoxAttachment_create(name)->super.super;
    case SP_ATTACHMENT_PATH:
        return &spPathAttachment_create(name)->super.super;
    case SP_ATTACHMENT_POINT:
        return &spPointAttachment_create(name)->super;
    case SP_ATTACHMENT_CLIPPING:
        return &spClippingAttachment_create(name)->super.super;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    _spAttachmentLoader_setUnknownTypeError(loader, type);
    return nullptr;
}

// Leaves the atlas alone, as the loader only holds a pointer to it.
void disposeAtlasLoader(spAttachmentLoader* loader) {
    _spAttachmentLoader_deinit(loader);
    delete reinterpret_cast<spAtlasAttachmentLoader*>(loader);
}

// The two null entries are optional hooks, which the dispatching functions above skip.
const spAttachmentLoaderFunctions kAtlasLoaderFunctions = {createAtlasAttachment, nullptr, nullptr,
                                                           disposeAtlasLoader};

} // namespace

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas) {
    auto* self = new spAtlasAttachmentLoader();
    _spAttachmentLoader_init(&self->super, &kAtlasLoaderFunctions);
    self->atlas = atlas;
    return self;
}
