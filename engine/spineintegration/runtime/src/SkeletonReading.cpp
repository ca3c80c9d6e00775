// Attachment construction and checks shared by both skeleton readers.
#include "SkeletonReading.h"

#include "Internal.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/PathAttachment.h"
#include "spine/PointAttachment.h"
#include "spine/RegionAttachment.h"

#include <cstring>

namespace spine_detail {

// Checks parsed skeleton data and turns it into spine-c attachments, then links meshes to their
// parents and works out draw orders. Bad input ends in the throw here, so callers get either a
// usable result or a ReadFailure. The make functions share one path: create through the loader,
// fill the fields, and configure last, when the loader can see finished values. They do not call
// checkVertexData themselves, so weights have to be checked separately. Linked meshes leave
// makeLinkedMesh without geometry and get it in resolveLinkedMeshes, which needs the parents to be
// in their skins already.
void failRead(std::string message) {
    throw ReadFailure{std::move(message)};
}

// Accepts "3.6" and "3.6.53" but not "3.60", whose fourth character is neither the end nor a dot.
// That character is read only after the first three match, so a shorter string is never read past
// its end.
void checkVersion(const char* version) {
    if (!version || !*version) {
        failRead("the skeleton names no editor version");
    }
    if (std::strncmp(version, "3.6", 3) != 0 || (version[3] != 0 && version[3] != '.')) {
        failRead(std::string("skeleton version ") + version + " is not 3.6");
    }
}

// Handles two layouts. Without bones, vertices holds an x, y pair per vertex. With bones, each
// vertex has an influence count followed by that many bone indices, and vertices holds three
// floats per influence. For two vertices with bones {1, 0, 2, 0, 1}, b ends at 5 and w at 9, so
// exactly 9 floats are required.
void checkVertexData(const VertexData& data, int vertexCount, int bonesCount, const char* attachmentName) {
    const std::string name = attachmentName ? attachmentName : "";
    if (data.bones.empty()) {
        if (static_cast<int>(data.vertices.size()) != vertexCount * 2) {
            failRead("attachment " + name + " has the wrong number of vertices");
        }
        return;
    }
    std::size_t b = 0, w = 0;
    for (int v = 0; v < vertexCount; ++v) {
        if (b >= data.bones.size()) {
            failRead("attachment " + name + " has fewer weighted vertices than it declares");
        }
        const int influences = data.bones[b++];
        // b already points past the count, so the subtraction gives the entries left for indices.
        // Checking here keeps the loop below inside the array.
        if (influences < 0 || static_cast<std::size_t>(influences) > data.bones.size() - b) {
            failRead("attachment " + name + " has a bad influence count");
        }
        for (int i = 0; i < influences; ++i, ++b, w += 3) {
            if (data.bones[b] < 0 || data.bones[b] >= bonesCount) {
                failRead("attachment " + name + " is weighted to an unknown bone");
            }
        }
    }
    // Leftover entries are as wrong as missing ones: both cursors must land exactly on the ends of
    // their arrays.
    if (b != data.bones.size() || w != data.vertices.size()) {
        failRead("attachment " + name + " has inconsistent weights");
    }
}

namespace {

// A null result has two meanings. With error1 set it is a failure and throws; without it the null
// is passed on, and the make functions return an empty pointer that callers must expect.
spAttachment* createChecked(spAttachmentLoader* loader, spSkin* skin, spAttachmentType type, const char* name,
                            const char* path) {
    spAttachment* attachment = spAttachmentLoader_createAttachment(loader, skin, type, name, path);
    if (!attachment && loader->error1) {
        failRead(std::string(loader->error1) + (loader->error2 ? loader->error2 : ""));
    }
    return attachment;
}

void storeVertices(spVertexAttachment* target, VertexData&& data) {
    target->worldVerticesLength = data.worldVerticesLength;
    target->bonesCount = static_cast<int>(data.bones.size());
    // Null bones mark the vertices as unweighted, which deformLengthOf relies on.
    target->bones = data.bones.empty() ? nullptr : copyArray(data.bones.data(), target->bonesCount);
    target->verticesCount = static_cast<int>(data.vertices.size());
    target->vertices = copyArray(data.vertices.data(), target->verticesCount);
}

} // namespace

AttachmentPtr makeRegion(spAttachmentLoader* loader, spSkin* skin, const char* name, const char* path,
                         const RegionValues& values) {
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_REGION, name, path));
    if (!attachment) {
        return attachment;
    }
    // The cast works because spine-c structs begin with their base struct, so both pointers share
    // one address.
    auto* region = reinterpret_cast<spRegionAttachment*>(attachment.get());
    region->path = copyString(path);
    region->x = values.x;
    region->y = values.y;
    region->rotation = values.rotation;
    region->scaleX = values.scaleX;
    region->scaleY = values.scaleY;
    region->width = values.width;
    region->height = values.height;
    region->color = values.color;
    // Computes the corner offsets from the position, rotation, scale and size, so it has to follow
    // those assignments.
    spRegionAttachment_updateOffset(region);
    spAttachmentLoader_configureAttachment(loader, attachment.get());
    return attachment;
}

// Validates everything before asking the loader for an attachment, so a bad mesh throws with
// nothing created.
AttachmentPtr makeMesh(spAttachmentLoader* loader, spSkin* skin, const char* name, const char* path,
                       MeshValues&& values) {
    const int vertexCount = values.vertices.worldVerticesLength / 2;
    // spMeshAttachment_updateUVs reads one uv pair per vertex, so a short array would be read past
    // its end. A worldVerticesLength of 8 means 4 vertices and 8 uv floats.
    if (static_cast<int>(values.uvs.size()) != vertexCount * 2) {
        failRead(std::string("mesh ") + name + " has the wrong number of uvs");
    }
    if (values.hullLength < 0 || values.hullLength > vertexCount) {
        failRead(std::string("mesh ") + name + " has a hull outside its vertices");
    }
    if (values.triangles.size() % 3 != 0) {
        failRead(std::string("mesh ") + name + " has a partial triangle");
    }
    for (unsigned short index : values.triangles) {
        if (index >= vertexCount) {
            failRead(std::string("mesh ") + name + " has a triangle outside its vertices");
        }
    }
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_MESH, name, path));
    if (!attachment) {
        return attachment;
    }
    auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment.get());
    mesh->path = copyString(path);
    mesh->color = values.color;
    storeVertices(&mesh->super, std::move(values.vertices));
    mesh->regionUVs = copyArray(values.uvs.data(), static_cast<int>(values.uvs.size()));
    mesh->trianglesCount = static_cast<int>(values.triangles.size());
    mesh->triangles = copyArray(values.triangles.data(), mesh->trianglesCount);
    // The input counts hull vertices, while the runtime counts hull floats: 4 becomes 8.
    mesh->hullLength = values.hullLength * 2;
    mesh->edgesCount = static_cast<int>(values.edges.size());
    mesh->edges = copyArray(values.edges.data(), mesh->edgesCount);
    mesh->width = values.width;
    mesh->height = values.height;
    // Maps regionUVs into the atlas region, using the vertex length set by storeVertices, so both
    // must be in place first.
    spMeshAttachment_updateUVs(mesh);
    spAttachmentLoader_configureAttachment(loader, attachment.get());
    return attachment;
}

// Sets only what belongs to the link itself. Vertices, triangles and uvs stay unset until
// resolveLinkedMeshes runs.
AttachmentPtr makeLinkedMesh(spAttachmentLoader* loader, spSkin* skin, const char* name, const char* path,
                             const spColor& color, bool inheritDeform, float width, float height) {
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_LINKED_MESH, name, path));
    if (!attachment) {
        return attachment;
    }
    auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment.get());
    mesh->path = copyString(path);
    mesh->color = color;
    mesh->inheritDeform = inheritDeform ? 1 : 0;
    mesh->width = width;
    mesh->height = height;
    spAttachmentLoader_configureAttachment(loader, attachment.get());
    return attachment;
}

// The name doubles as the path, and the color is accepted but not stored.
AttachmentPtr makeBoundingBox(spAttachmentLoader* loader, spSkin* skin, const char* name,
                              VertexData&& vertices, const spColor&) {
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_BOUNDING_BOX, name, name));
    if (attachment) {
        storeVertices(&reinterpret_cast<spBoundingBoxAttachment*>(attachment.get())->super,
                      std::move(vertices));
        spAttachmentLoader_configureAttachment(loader, attachment.get());
    }
    return attachment;
}

AttachmentPtr makePath(spAttachmentLoader* loader, spSkin* skin, const char* name, VertexData&& vertices,
                       std::vector<float>&& lengths, bool closed, bool constantSpeed, const spColor&) {
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_PATH, name, name));
    if (attachment) {
        auto* path = reinterpret_cast<spPathAttachment*>(attachment.get());
        storeVertices(&path->super, std::move(vertices));
        path->lengthsLength = static_cast<int>(lengths.size());
        path->lengths = copyArray(lengths.data(), path->lengthsLength);
        path->closed = closed ? 1 : 0;
        path->constantSpeed = constantSpeed ? 1 : 0;
        spAttachmentLoader_configureAttachment(loader, attachment.get());
    }
    return attachment;
}

AttachmentPtr makePoint(spAttachmentLoader* loader, spSkin* skin, const char* name, float x, float y,
                        float rotation, const spColor& color) {
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_POINT, name, name));
    if (attachment) {
        auto* point = reinterpret_cast<spPointAttachment*>(attachment.get());
        point->x = x;
        point->y = y;
        point->rotation = rotation;
        point->color = color;
        spAttachmentLoader_configureAttachment(loader, attachment.get());
    }
    return attachment;
}

AttachmentPtr makeClipping(spAttachmentLoader* loader, spSkin* skin, const char* name, VertexData&& vertices,
                           spSlotData* endSlot, const spColor&) {
    AttachmentPtr attachment(createChecked(loader, skin, SP_ATTACHMENT_CLIPPING, name, name));
    if (attachment) {
        auto* clip = reinterpret_cast<spClippingAttachment*>(attachment.get());
        storeVertices(&clip->super, std::move(vertices));
        // Only the pointer is kept, so the slot data must outlive the attachment.
        clip->endSlot = endSlot;
        spAttachmentLoader_configureAttachment(loader, attachment.get());
    }
    return attachment;
}

// An empty skin name means the default skin; if there is none, the link fails like an unknown
// name.
void resolveLinkedMeshes(spSkeletonData* data, const std::vector<LinkedMeshRef>& linkedMeshes) {
    for (const LinkedMeshRef& link : linkedMeshes) {
        const spSkin* skin =
            link.skin.empty() ? data->defaultSkin : spSkeletonData_findSkin(data, link.skin.c_str());
        if (!skin) {
            failRead("linked mesh skin not found: " + link.skin);
        }
        spAttachment* parent = spSkin_getAttachment(skin, link.slotIndex, link.parent.c_str());
        // Both accepted types are spMeshAttachment structs, which makes the cast below valid.
        if (!parent || (parent->type != SP_ATTACHMENT_MESH && parent->type != SP_ATTACHMENT_LINKED_MESH)) {
            failRead("linked mesh parent not found: " + link.parent);
        }
        auto* parentMesh = reinterpret_cast<spMeshAttachment*>(parent);
        // A chain of links ends at a mesh with data of its own.
        while (parentMesh->parentMesh) {
            parentMesh = parentMesh->parentMesh;
        }
        // Catches loops as well as direct self-links. If A was linked to B and B now names A, the
        // walk goes from A to B, which is the mesh being linked. Letting it through would make
        // later walks endless.
        if (parentMesh == link.mesh) {
            failRead("linked mesh links to itself: " + link.parent);
        }
        spMeshAttachment_setParentMesh(link.mesh, parentMesh);
        // The parent's geometry is now shared, but the uvs depend on the link's own atlas region
        // and are computed afresh.
        spMeshAttachment_updateUVs(link.mesh);
    }
}

// Weighted vertices store x, y and weight per influence, and a deform changes only x and y: 9
// floats give a length of 6.
int deformLengthOf(const spVertexAttachment* attachment) {
    return attachment->bones ? attachment->verticesCount / 3 * 2 : attachment->verticesCount;
}

void setError(const char*& error, const std::string& message) {
    freeString(error);
    error = copyString(message.c_str());
}

// The draw order after moving each listed slot (ascending setup index) by its offset.
std::vector<int> buildDrawOrder(int slotCount, const std::vector<std::pair<int, int>>& moves) {
    // Checked before anything is placed: the slots left where they are fill exactly what the moves leave.
    int previous = -1;
    // Strictly ascending slots below slotCount rule out duplicates and negatives. There can then
    // be no more moves than slots, so the size subtraction below cannot wrap, and the search for
    // each slot is sure to reach it.
    for (const auto& [slot, offset] : moves) {
        if (slot <= previous || slot >= slotCount) {
            failRead("draw order offsets out of order");
        }
        previous = slot;
    }
    // -1 marks a free position.
    std::vector<int> drawOrder(static_cast<std::size_t>(slotCount), -1);
    std::vector<int> unchanged(static_cast<std::size_t>(slotCount) - moves.size());
    int originalIndex = 0, unchangedIndex = 0;
    // With 5 slots and moves {1, +2} and {3, -3}, slot 1 goes to position 3 and slot 3 to position
    // 0, while 0, 2 and 4 collect in unchanged. Filling the gaps gives {3, 0, 2, 1, 4}.
    for (const auto& [slot, offset] : moves) {
        while (originalIndex != slot) {
            unchanged[static_cast<std::size_t>(unchangedIndex++)] = originalIndex++;
        }
        // The wider type keeps a huge offset from overflowing before the range check, which also
        // rejects a position already taken.
        const long long target = static_cast<long long>(originalIndex) + offset;
        if (target < 0 || target >= slotCount || drawOrder[static_cast<std::size_t>(target)] != -1) {
            failRead("draw order offset outside the slots");
        }
        drawOrder[static_cast<std::size_t>(target)] = originalIndex++;
    }
    while (originalIndex < slotCount) {
        unchanged[static_cast<std::size_t>(unchangedIndex++)] = originalIndex++;
    }
    // Walking backwards while taking from the end of unchanged keeps the unmoved slots in their
    // setup order. Free positions and unmoved slots are equal in number, so unchangedIndex never
    // drops below zero.
    for (int i = slotCount - 1; i >= 0; --i) {
        if (drawOrder[static_cast<std::size_t>(i)] == -1) {
            drawOrder[static_cast<std::size_t>(i)] = unchanged[static_cast<std::size_t>(--unchangedIndex)];
        }
    }
    return drawOrder;
}

} // namespace spine_detail
