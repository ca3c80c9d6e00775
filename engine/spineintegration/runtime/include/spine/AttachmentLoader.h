#pragma once
/* Makes the attachments a skeleton file asks for. A loader that returns null with error1 set fails the
 * whole skeleton file; one that returns null without an error skips that attachment. */

#include "spine/Attachment.h"
#include "spine/Platform.h"

SP_C_BEGIN

struct spSkin;

typedef struct spAttachmentLoader spAttachmentLoader;

typedef struct spAttachmentLoaderFunctions {
    spAttachment* (*createAttachment)(spAttachmentLoader* self, struct spSkin* skin, spAttachmentType type,
                                      const char* name, const char* path);
    void (*configureAttachment)(spAttachmentLoader* self, spAttachment* attachment);
    void (*disposeAttachment)(spAttachmentLoader* self, spAttachment* attachment);
    void (*dispose)(spAttachmentLoader* self);
} spAttachmentLoaderFunctions;

struct spAttachmentLoader {
    const char* error1;
    const char* error2;
    const void* vtable; /* const spAttachmentLoaderFunctions* */
};

void spAttachmentLoader_dispose(spAttachmentLoader* self);
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* self, struct spSkin* skin,
                                                  spAttachmentType type, const char* name, const char* path);
void spAttachmentLoader_configureAttachment(spAttachmentLoader* self, spAttachment* attachment);
void spAttachmentLoader_disposeAttachment(spAttachmentLoader* self, spAttachment* attachment);

/* For loaders of one's own: set up the head with its functions; set an error (both parts are copied). */
void _spAttachmentLoader_init(spAttachmentLoader* self, const spAttachmentLoaderFunctions* functions);
void _spAttachmentLoader_deinit(spAttachmentLoader* self);
void _spAttachmentLoader_setError(spAttachmentLoader* self, const char* error1, const char* error2);
void _spAttachmentLoader_setUnknownTypeError(spAttachmentLoader* self, spAttachmentType type);

SP_C_END
