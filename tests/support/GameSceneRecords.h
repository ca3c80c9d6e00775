#pragma once
// Scene documents for game tests, built as JSON values: objects with an identity, a place, and the
// components the game's scripts work with (boxes, bodies, skeletons, scripts).

#include <json/json.h>
#include <string>
#include <vector>

namespace game_scene {

inline std::string Vector(float x, float y, float z) {
    return std::to_string(x) + ";" + std::to_string(y) + ";" + std::to_string(z);
}

// An object with its identity and a transform at (x, y) with the given scale.
inline Json::Value Object(const std::string& name, int type, int subtype, float x, float y,
                          float scaleX = 1.0f, float scaleY = 1.0f) {
    Json::Value object;
    object["class GameObjectID"]["name"] = name;
    object["class GameObjectID"]["type"] = type;
    object["class GameObjectID"]["subtype"] = subtype;
    object["class Transform"]["localPosition"] = Vector(x, y, 0.0f);
    object["class Transform"]["localRotation"] = Vector(0.0f, 0.0f, 0.0f);
    object["class Transform"]["localScale"] = Vector(scaleX, scaleY, 1.0f);
    return object;
}

inline Json::Value& WithBox(Json::Value& object, float width, float height, bool sensor = false) {
    object["class ColliderBox"]["Width"] = width;
    object["class ColliderBox"]["Height"] = height;
    object["class ColliderBox"]["Rotation"] = 0.0;
    object["class ColliderBox"]["Radiant"] = sensor ? 1 : 0;
    return object;
}

inline Json::Value& WithBody(Json::Value& object) {
    object["class Physics"]["Elasticity"] = 0.0;
    return object;
}

inline Json::Value& WithSkeleton(Json::Value& object, const std::string& file, const std::string& animation) {
    object["class SpineAnimation"]["Spine FileName"] = file;
    object["class SpineAnimation"]["Animation"] = animation;
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
        object["class SpineAnimation"][channel] = 1.0;
    }
    return object;
}

// Appends a script record (its "Script Type" and keys) to the object's controller.
inline Json::Value& WithScript(Json::Value& object, const Json::Value& script) {
    object["class ScriptController"]["Scripts"].append(script);
    return object;
}

inline Json::Value NewScript(const std::string& type) {
    Json::Value script;
    script["Script Type"] = type;
    return script;
}

inline std::string Document(const std::vector<Json::Value>& objects) {
    Json::Value root;
    root["Top Objects"] = Json::Value(Json::arrayValue);
    for (const Json::Value& object : objects) {
        root["Top Objects"].append(object);
    }
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

} // namespace game_scene
