/*
 * Stores a point light's settings, derives its place in the world from the owner's Transform, and
 * saves and loads the settings by property name. GetFinalPos works the position out afresh at each
 * call, so a moved owner or a changed offset shows at the next one. Load replaces every setting
 * that Save writes and corrects only the radius.
 */
#include "engine/lighting/LightingComp.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"

#include <string>

// Leaves the colour alone, so a light keeps its default white or whatever SetColor gave it.
void LightingComp::Init(float x, float y, float lightRadius, float lightIntensity, bool isActive) {
    offsetX = x;
    offsetY = y;
    radius = lightRadius;
    intensity = lightIntensity;
    lightActive = isActive;
}

void LightingComp::GetColor(float& r, float& g, float& b) const {
    r = red;
    g = green;
    b = blue;
}

void LightingComp::SetColor(float r, float g, float b) {
    red = r;
    green = g;
    blue = b;
}

void LightingComp::GetOffset(float& x, float& y) const {
    x = offsetX;
    y = offsetY;
}

void LightingComp::SetOffset(float x, float y) {
    offsetX = x;
    offsetY = y;
}

bool LightingComp::GetFinalPos(float& x, float& y) {
    Transform* transform = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Transform>();
    if (transform == nullptr) {
        return false;
    }
    // Only the position is taken from the Transform: an owner at (3, 1) with offset (0.5, -1) puts
    // the light at (3.5, 0), whatever the owner's rotation or scale.
    const Vector3 position = transform->GlobalPosition();
    finalX = position.x + offsetX;
    finalY = position.y + offsetY;
    x = finalX;
    y = finalY;
    return true;
}

void LightingComp::Update(float /*dt*/) {}

void LightingComp::Save(Serializer& serializer) {
    // These names are shared with Load and must change in both places together, including the
    // spelling of "OffSetX" and "OffSetY".
    serializer.AddProperty("Intensity", intensity);
    serializer.AddProperty("Active", lightActive);
    serializer.AddProperty("Red", red);
    serializer.AddProperty("Green", green);
    serializer.AddProperty("Blue", blue);
    serializer.AddProperty("OffSetX", offsetX);
    serializer.AddProperty("OffSetY", offsetY);
    serializer.AddProperty("Radius", radius);
}

void LightingComp::Load(Deserializer& deserializer) {
    const std::string owner = gameObject == nullptr ? std::string() : gameObject->Name();
    intensity = static_cast<float>(deserializer.GetDoubleProperty("Intensity"));
    lightActive = deserializer.GetBoolProperty("Active");
    red = static_cast<float>(deserializer.GetDoubleProperty("Red"));
    green = static_cast<float>(deserializer.GetDoubleProperty("Green"));
    blue = static_cast<float>(deserializer.GetDoubleProperty("Blue"));
    offsetX = static_cast<float>(deserializer.GetDoubleProperty("OffSetX"));
    offsetY = static_cast<float>(deserializer.GetDoubleProperty("OffSetY"));
    radius = static_cast<float>(deserializer.GetDoubleProperty("Radius"));
    // A missing radius reads as -1 and so lands here along with the negative ones; 0 itself passes
    // without a report.
    if (radius < 0.0f) {
        ReportBadData("LightingComp", deserializer.GetFileName(),
                      "light of \"" + owner +
                          "\": \"Radius\" is negative or missing; using 0 (the light shows nothing)");
        radius = 0.0f;
    }
}

std::type_index LightingComp::GetType() {
    static const std::type_index type(typeid(LightingComp));
    return type;
}

std::type_index LightingComp::Type() const {
    return GetType();
}
