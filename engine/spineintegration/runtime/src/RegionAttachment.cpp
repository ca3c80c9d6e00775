// Region attachments: the quad's corners in bone space and their texture coordinates.
#include "spine/RegionAttachment.h"

#include "Internal.h"

using namespace spine_detail;

namespace {
// Corner slots of offset/uvs, in the order the world vertices are written.
enum { BRX = 0, BRY, BLX, BLY, ULX, ULY, URX, URY };
} // namespace

spRegionAttachment* spRegionAttachment_create(const char* name) {
    auto* self = new spRegionAttachment();
    self->super.name = copyString(name);
    self->super.type = SP_ATTACHMENT_REGION;
    self->scaleX = 1;
    self->scaleY = 1;
    self->color = spColor{1, 1, 1, 1};
    return self;
}

void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate) {
    float* uvs = self->uvs;
    if (rotate) {
        uvs[BRX] = u2;
        uvs[BRY] = v;
        uvs[BLX] = u2;
        uvs[BLY] = v2;
        uvs[ULX] = u;
        uvs[ULY] = v2;
        uvs[URX] = u;
        uvs[URY] = v;
    } else {
        uvs[BRX] = u2;
        uvs[BRY] = v2;
        uvs[BLX] = u;
        uvs[BLY] = v2;
        uvs[ULX] = u;
        uvs[ULY] = v;
        uvs[URX] = u2;
        uvs[URY] = v;
    }
}

void spRegionAttachment_updateOffset(spRegionAttachment* self) {
    // A region without whitespace data (no atlas) covers the whole attachment.
    const float originalWidth =
        self->regionOriginalWidth > 0 ? static_cast<float>(self->regionOriginalWidth) : self->width;
    const float originalHeight =
        self->regionOriginalHeight > 0 ? static_cast<float>(self->regionOriginalHeight) : self->height;
    const float packedWidth =
        self->regionOriginalWidth > 0 ? static_cast<float>(self->regionWidth) : self->width;
    const float packedHeight =
        self->regionOriginalHeight > 0 ? static_cast<float>(self->regionHeight) : self->height;
    const float regionScaleX = originalWidth != 0 ? self->width / originalWidth * self->scaleX : 0;
    const float regionScaleY = originalHeight != 0 ? self->height / originalHeight * self->scaleY : 0;
    const float localX = -self->width / 2 * self->scaleX + self->regionOffsetX * regionScaleX;
    const float localY = -self->height / 2 * self->scaleY + self->regionOffsetY * regionScaleY;
    const float localX2 = localX + packedWidth * regionScaleX;
    const float localY2 = localY + packedHeight * regionScaleY;
    const float radians = self->rotation * kDegRad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float localXCos = localX * cosine + self->x, localXSin = localX * sine;
    const float localYCos = localY * cosine + self->y, localYSin = localY * sine;
    const float localX2Cos = localX2 * cosine + self->x, localX2Sin = localX2 * sine;
    const float localY2Cos = localY2 * cosine + self->y, localY2Sin = localY2 * sine;
    float* offset = self->offset;
    offset[BLX] = localXCos - localYSin;
    offset[BLY] = localYCos + localXSin;
    offset[ULX] = localXCos - localY2Sin;
    offset[ULY] = localY2Cos + localXSin;
    offset[URX] = localX2Cos - localY2Sin;
    offset[URY] = localY2Cos + localX2Sin;
    offset[BRX] = localX2Cos - localYSin;
    offset[BRY] = localYCos + localX2Sin;
}

void spRegionAttachment_computeWorldVertices(spRegionAttachment* self, spBone* bone, float* vertices,
                                             int offset, int stride) {
    const float* corners = self->offset;
    const float x = bone->worldX, y = bone->worldY, a = bone->a, b = bone->b, c = bone->c, d = bone->d;
    for (int corner = 0; corner < 4; ++corner, offset += stride) {
        const float cornerX = corners[corner * 2], cornerY = corners[corner * 2 + 1];
        vertices[offset] = cornerX * a + cornerY * b + x;
        vertices[offset + 1] = cornerX * c + cornerY * d + y;
    }
}
