#pragma once
// What the JSON and the binary skeleton readers share: the failure they unwind with (caught at the public
// entry points), attachment construction from read values with every index checked, linked-mesh resolution
// and the version rule.

#include "spine/AttachmentLoader.h"
#include "spine/Color.h"
#include "spine/MeshAttachment.h"
#include "spine/SkeletonData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace spine_detail {

struct ReadFailure {
    std::string message;
};

[[noreturn]] void failRead(std::string message);

// Only 3.6 exports are read; other versions lay their data out differently.
void checkVersion(const char* version);

// Vertices of a vertex attachment as read: bones empty for unweighted data.
struct VertexData {
    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0;
};

// Checks influence counts and bone indices against the skeleton's bones; fails on any inconsistency.
void checkVertexData(const VertexData& data, int vertexCount, int bonesCount, const char* attachmentName);

struct AttachmentDeleter {
    void operator()(spAttachment* attachment) const { spAttachment_dispose(attachment); }
};
using AttachmentPtr = std::unique_ptr<spAttachment, AttachmentDeleter>;

struct RegionValues {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 32, height = 32;
    spColor color{1, 1, 1, 1};
};

struct MeshValues {
    spColor color{1, 1, 1, 1};
    VertexData vertices;
    std::vector<float> uvs;
    std::vector<unsigned short> triangles;
    int hullLength = 0; // vertices (the attachment stores floats: twice this)
    std::vector<int> edges;
    float width = 0, height = 0;
};

// Each returns null when the loader skips the attachment, fails when the loader reports an error.
AttachmentPtr makeRegion(spAttachmentLoader* loader, spSkin* skin, const char* name, const char* path,
                         const RegionValues& values);
AttachmentPtr makeMesh(spAttachmentLoader* loader, spSkin* skin, const char* name, const char* path,
                       MeshValues&& values);
AttachmentPtr makeLinkedMesh(spAttachmentLoader* loader, spSkin* skin, const char* name, const char* path,
                             const spColor& color, bool inheritDeform, float width, float height);
AttachmentPtr makeBoundingBox(spAttachmentLoader* loader, spSkin* skin, const char* name,
                              VertexData&& vertices, const spColor& color);
AttachmentPtr makePath(spAttachmentLoader* loader, spSkin* skin, const char* name, VertexData&& vertices,
                       std::vector<float>&& lengths, bool closed, bool constantSpeed, const spColor& color);
AttachmentPtr makePoint(spAttachmentLoader* loader, spSkin* skin, const char* name, float x, float y,
                        float rotation, const spColor& color);
AttachmentPtr makeClipping(spAttachmentLoader* loader, spSkin* skin, const char* name, VertexData&& vertices,
                           spSlotData* endSlot, const spColor& color);

struct LinkedMeshRef {
    spMeshAttachment* mesh;
    std::string skin; // empty: the default skin
    int slotIndex;
    std::string parent;
};

// Points every linked mesh at its parent (which must be a mesh of the named skin and the same slot).
void resolveLinkedMeshes(spSkeletonData* data, const std::vector<LinkedMeshRef>& linkedMeshes);

// Deform keys: the vertex count a key covers for the attachment (2 per vertex or per influence).
int deformLengthOf(const spVertexAttachment* attachment);

// Array growth of the skeleton data while reading: count is raised as items are stored, so a partly read
// skeleton data can always be disposed.
template <typename T> void storeItem(T**& items, int& count, T* item) {
    items[count++] = item;
}

void setError(const char*& error, const std::string& message);

// The draw order (setup slot index per draw position) after moving each listed slot, in ascending setup
// index, by its offset; fails when the moves do not fit the slots.
std::vector<int> buildDrawOrder(int slotCount, const std::vector<std::pair<int, int>>& moves);

} // namespace spine_detail
