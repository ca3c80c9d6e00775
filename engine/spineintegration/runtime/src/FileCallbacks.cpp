// The application callbacks for programs without textures: files are read from disk as named.
#include "spine/Atlas.h"
#include "spine/extension.h"

void _spAtlasPage_createTexture(spAtlasPage* self, const char*) {
    self->rendererObject = nullptr;
}
void _spAtlasPage_disposeTexture(spAtlasPage*) {}
char* _spUtil_readFile(const char* path, int* length) {
    return _spReadFile(path, length);
}
