/*
 * Builds a skeleton document in JSON from a SkeletonShape, converts it to the binary form and
 * writes it beside a matching atlas and a plain white page image. Document assembles the bone, the
 * slots, the skin and the animation from the small helpers, and the order in which it appends
 * slots is the draw order. Regions and meshes all use the attachment name "square", which is also
 * the only region the atlas defines, so the two have to be changed together.
 */
#include "tests/engine/spineintegration/GeneratedSkeleton.h"

#include "tests/support/TestImage.h"
#include "tools/skelgen/SkeletonBinary.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <json/json.h>
#include <memory>
#include <sstream>

namespace spine_testing {

namespace {

// The region attachments, the atlas text and the page image all take their size from here, so the
// single atlas region covers the page exactly.
constexpr int kPageSize = 16;

Json::Value Numbers(const std::vector<double>& values) {
    Json::Value list(Json::arrayValue);
    for (double value : values) {
        list.append(value);
    }
    return list;
}

// Every slot hangs on the root bone and so turns with the animation. An empty attachment name
// leaves the key out, which gives a slot that shows nothing.
Json::Value Slot(const std::string& name, const std::string& attachment) {
    Json::Value slot;
    slot["name"] = name;
    slot["bone"] = "root";
    if (!attachment.empty()) {
        slot["attachment"] = attachment;
    }
    return slot;
}

Json::Value Region(int index) {
    Json::Value region;
    // x is the centre of the region. Region 0 spans -8 to 8 and region 1 spans 12 to 28, which
    // leaves a gap of 4 between neighbours.
    region["x"] = 20.0 * index;
    region["y"] = 0.0;
    region["width"] = kPageSize;
    region["height"] = kPageSize;
    return region;
}

// A strip of vertexCount / 2 columns: bottom row first, then the top row; an odd last vertex is left out of
// every triangle.
Json::Value Mesh(int vertexCount, double y) {
    // For 4 vertices there are 2 columns: (0, y), (100, y), then (0, y + 10), (100, y + 10), with
    // the triangles 0 1 2 and 2 1 3. With 2 or 3 vertices there is one column and no triangle at
    // all.
    const int columns = vertexCount / 2;
    Json::Value vertices(Json::arrayValue);
    Json::Value uvs(Json::arrayValue);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A single column would divide by zero, so it is placed at 0.
            const double u = columns > 1 ? static_cast<double>(column) / (columns - 1) : 0.0;
            vertices.append(100.0 * u);
            vertices.append(y + 10.0 * row);
            uvs.append(u);
            // v runs downwards in the image, so the bottom row gets 1 and the top row 0.
            uvs.append(1.0 - row);
        }
    }
    // The spare vertex repeats the bottom left corner. It only brings the count up to the odd
    // number asked for.
    if (vertexCount % 2 != 0) {
        vertices.append(0.0);
        vertices.append(y);
        uvs.append(0.0);
        uvs.append(1.0);
    }
    Json::Value triangles(Json::arrayValue);
    for (int column = 0; column + 1 < columns; ++column) {
        for (int index :
             {column, column + 1, columns + column, columns + column, column + 1, columns + column + 1}) {
            triangles.append(index);
        }
    }
    Json::Value mesh;
    mesh["type"] = "mesh";
    mesh["uvs"] = uvs;
    mesh["vertices"] = vertices;
    mesh["triangles"] = triangles;
    mesh["hull"] = vertexCount;
    mesh["width"] = 100;
    mesh["height"] = 10;
    return mesh;
}

Json::Value Document(const SkeletonShape& shape) {
    Json::Value doc;
    doc["skeleton"]["spine"] = "3.6.32";
    doc["skeleton"]["hash"] = "generated";
    Json::Value root;
    root["name"] = "root";
    doc["bones"].append(root);
    // These references stay valid while other members are added to `doc`, because jsoncpp keeps
    // object members in a map whose entries do not move.
    Json::Value& slots = doc["slots"];
    Json::Value& skin = doc["skins"]["default"];
    if (shape.undrawnSlots) {
        slots.append(Slot("empty", ""));
        slots.append(Slot("box", "box"));
        skin["box"]["box"]["type"] = "boundingbox";
        skin["box"]["box"]["vertexCount"] = 3;
        skin["box"]["box"]["vertices"] = Numbers({0, 0, 10, 0, 0, 10});
        slots.append(Slot("point", "point"));
        skin["point"]["point"]["type"] = "point";
        slots.append(Slot("path", "path"));
        skin["path"]["path"]["type"] = "path";
        skin["path"]["path"]["vertexCount"] = 6;
        skin["path"]["path"]["vertices"] = Numbers({0, 0, 10, 0, 20, 0, 30, 0, 40, 0, 50, 0});
        skin["path"]["path"]["lengths"] = Numbers({30, 60});
    }
    if (shape.clipFirstRegion) {
        slots.append(Slot("clip", "clip"));
        Json::Value& clip = skin["clip"]["clip"];
        clip["type"] = "clipping";
        clip["end"] = shape.clipEnd;
        // This reaches from -10 to 10, around region 0 (-8 to 8) and short of region 1, which
        // starts at 12.
        const std::vector<double> square{-10, -10, 10, -10, 10, 10, -10, 10};
        const std::vector<double>& polygon = shape.clipPolygon.empty() ? square : shape.clipPolygon;
        // The list holds x, y pairs, so the vertex count is half its length: 8 numbers make 4
        // vertices.
        clip["vertexCount"] = static_cast<int>(polygon.size() / 2);
        clip["vertices"] = Numbers(polygon);
    }
    for (int i = 0; i < shape.regions; ++i) {
        const std::string name = "region" + std::to_string(i);
        slots.append(Slot(name, "square"));
        skin[name]["square"] = Region(i);
    }
    for (std::size_t i = 0; i < shape.meshVertexCounts.size(); ++i) {
        const std::string name = "mesh" + std::to_string(i);
        slots.append(Slot(name, "square"));
        // Meshes are 10 high and start 20 apart, so they do not overlap each other, and the lowest
        // at y = 40 lies above the regions, which end at y = 8.
        skin[name]["square"] = Mesh(shape.meshVertexCounts[i], 40.0 + 20.0 * static_cast<double>(i));
    }
    Json::Value& turn = doc["animations"]["turn"]["bones"]["root"]["rotate"];
    Json::Value key;
    key["time"] = 0.0;
    key["angle"] = 0.0;
    // append stores a copy, so `key` can be changed and used again for the second key.
    turn.append(key);
    key["time"] = 1.0;
    key["angle"] = 90.0;
    turn.append(key);
    return doc;
}

std::string Atlas(const std::string& page) {
    std::ostringstream text;
    text << "\n"
         << page << "\nsize: " << kPageSize << "," << kPageSize << "\nformat: RGBA8888\n"
         << "filter: Linear,Linear\nrepeat: none\nsquare\n  rotate: false\n  xy: 0, 0\n  size: " << kPageSize
         << ", " << kPageSize << "\n  orig: " << kPageSize << ", " << kPageSize
         << "\n  offset: 0, 0\n  index: -1\n";
    return text.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so a write that fails only at that point still shows in
    // the stream's state.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool WriteGeneratedSkeleton(const std::string& project, const std::string& name, const SkeletonShape& shape,
                            std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(project) / "Spine";
    std::filesystem::create_directories(folder);
    Json::StreamWriterBuilder builder;
    const std::string json = Json::writeString(builder, Document(shape));
    std::vector<std::uint8_t> skel;
    // Conversion comes before any file is written, so a document that cannot be converted leaves
    // no files. Convert has filled `error` itself.
    if (!SkeletonBinary::Convert(json, skel, error)) {
        return false;
    }
    // Four bytes per pixel, all 255: opaque white, 1024 bytes for a 16 x 16 page.
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kPageSize * kPageSize * 4), 255);
    if (!testsupport::WriteTestImage((folder / (name + ".png")).string(), kPageSize, kPageSize, white) ||
        !WriteFile(folder / (name + ".atlas"), Atlas(name + ".png")) ||
        !WriteFile(folder / (name + ".skel"), std::string(skel.begin(), skel.end()))) {
        error = "cannot write the files of " + name + " in " + folder.string();
        return false;
    }
    return true;
}

} // namespace spine_testing
