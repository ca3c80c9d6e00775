// The three functions the skeleton runtime expects from its application: page images come from the asset
// cache (which owns them), files are read from the project's "Spine" folder.

#include "engine/assets/AssetLoader.h"
#include "graphics/render/Texture.h"
#include "spine/extension.h"
#include "spine/spine.h"

#include <string>

extern "C" {

void _spAtlasPage_createTexture(spAtlasPage* self, const char* path) {
    Texture* texture = AssetLoader::Load<Texture>(path, "Spine");
    self->rendererObject = texture;
    // An image that could not be read (0 x 0) leaves the size the atlas states, so the uvs stay usable;
    // the texture has reported the file.
    if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
        self->width = texture->GetWidth();
        self->height = texture->GetHeight();
    }
}

void _spAtlasPage_disposeTexture(spAtlasPage* /*self*/) {}

char* _spUtil_readFile(const char* path, int* length) {
    const std::string fullPath = AssetLoader::BuildFullPath(path, "", "Spine");
    return _spReadFile(fullPath.c_str(), length);
}

} // extern "C"
