#pragma once
/* A texture atlas read from the editor's text format: pages (one image each) and the named regions packed
 * into them. Region coordinates are page pixels with y counted down from the image top; u/v likewise. */

#include "spine/Platform.h"

SP_C_BEGIN

typedef struct spAtlas spAtlas;

typedef enum {
    SP_ATLAS_UNKNOWN_FORMAT,
    SP_ATLAS_ALPHA,
    SP_ATLAS_INTENSITY,
    SP_ATLAS_LUMINANCE_ALPHA,
    SP_ATLAS_RGB565,
    SP_ATLAS_RGBA4444,
    SP_ATLAS_RGB888,
    SP_ATLAS_RGBA8888
} spAtlasFormat;

typedef enum {
    SP_ATLAS_UNKNOWN_FILTER,
    SP_ATLAS_NEAREST,
    SP_ATLAS_LINEAR,
    SP_ATLAS_MIPMAP,
    SP_ATLAS_MIPMAP_NEAREST_NEAREST,
    SP_ATLAS_MIPMAP_LINEAR_NEAREST,
    SP_ATLAS_MIPMAP_NEAREST_LINEAR,
    SP_ATLAS_MIPMAP_LINEAR_LINEAR
} spAtlasFilter;

typedef enum { SP_ATLAS_MIRROREDREPEAT, SP_ATLAS_CLAMPTOEDGE, SP_ATLAS_REPEAT } spAtlasWrap;

typedef struct spAtlasPage spAtlasPage;
struct spAtlasPage {
    const spAtlas* atlas;
    const char* name;
    spAtlasFormat format;
    spAtlasFilter minFilter, magFilter;
    spAtlasWrap uWrap, vWrap;

    /* Set by _spAtlasPage_createTexture: the application's texture and the page size in pixels. */
    void* rendererObject;
    int width, height;

    spAtlasPage* next;
};

spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name);
void spAtlasPage_dispose(spAtlasPage* self);

typedef struct spAtlasRegion spAtlasRegion;
struct spAtlasRegion {
    const char* name;
    /* Packed rectangle; width and height are in the image's own (unrotated) orientation. */
    int x, y, width, height;
    float u, v, u2, v2;
    /* Whitespace stripped from the left and bottom, and the image size before stripping. */
    int offsetX, offsetY;
    int originalWidth, originalHeight;
    int index;
    /* The packer turned the image 90 degrees; the region then covers height x width page pixels. */
    int rotate;
    int flip;
    int* splits;
    int* pads;

    spAtlasPage* page;

    spAtlasRegion* next;
};

spAtlasRegion* spAtlasRegion_create(void);
void spAtlasRegion_dispose(spAtlasRegion* self);

struct spAtlas {
    spAtlasPage* pages;
    spAtlasRegion* regions;

    void* rendererObject;
};

/* Parses atlas text; page images are named relative to dir and loaded through _spAtlasPage_createTexture.
 * Returns null for malformed text or a page whose size is still unknown after its texture was created. */
spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject);
/* Reads the file through _spUtil_readFile; null when it cannot be read or parsed. */
spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject);
/* The same two; on failure, when error is not null, what is wrong (the line and what was expected there, or
 * that the file cannot be read) is written into it, terminated, within errorSize bytes. */
spAtlas* spAtlas_createWithError(const char* data, int length, const char* dir, void* rendererObject,
                                 char* error, int errorSize);
spAtlas* spAtlas_createFromFileWithError(const char* path, void* rendererObject, char* error, int errorSize);
/* Releases every page through _spAtlasPage_disposeTexture, then the atlas. Null is allowed. */
void spAtlas_dispose(spAtlas* atlas);
/* The first region of that name, or null. */
spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name);

SP_C_END
