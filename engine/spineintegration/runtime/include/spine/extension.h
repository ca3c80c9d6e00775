#pragma once
/* The runtime's allocator, its default file reader, and the three functions the application must supply. */

#include "spine/Platform.h"

#include <stddef.h>

SP_C_BEGIN

struct spAtlasPage;

#define MALLOC(TYPE, COUNT) ((TYPE*)_spMalloc(sizeof(TYPE) * (COUNT), __FILE__, __LINE__))
#define CALLOC(TYPE, COUNT) ((TYPE*)_spCalloc(COUNT, sizeof(TYPE), __FILE__, __LINE__))
#define REALLOC(PTR, TYPE, COUNT) ((TYPE*)_spRealloc(PTR, sizeof(TYPE) * (COUNT)))
#define NEW(TYPE) CALLOC(TYPE, 1)
#define FREE(VALUE) _spFree((void*)(VALUE))

/* Memory handed out by these (or by _spReadFile) goes back through _spFree. */
void* _spMalloc(size_t size, const char* file, int line);
void* _spCalloc(size_t num, size_t size, const char* file, int line);
void* _spRealloc(void* ptr, size_t size);
void _spFree(void* ptr);
/* Replace the allocator (null restores the C library's). Only before anything is allocated. */
void _spSetMalloc(void* (*mallocFunction)(size_t size));
void _spSetFree(void (*freeFunction)(void* ptr));

/* Reads a whole file into memory from _spMalloc (plus a terminating 0 not counted in length); null when the
 * file cannot be opened or read. The caller frees the result with _spFree. */
char* _spReadFile(const char* path, int* length);

/* Supplied by the application. createTexture loads the image at path and stores the texture in
 * self->rendererObject and its size in self->width/height; disposeTexture releases it; readFile returns a
 * whole file like _spReadFile (or null), every file the runtime reads goes through it. */
void _spAtlasPage_createTexture(struct spAtlasPage* self, const char* path);
void _spAtlasPage_disposeTexture(struct spAtlasPage* self);
char* _spUtil_readFile(const char* path, int* length);

SP_C_END
