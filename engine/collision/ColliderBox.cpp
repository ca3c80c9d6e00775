/*
 * Describes a box by width, height and its own rotation, and copies, saves and loads these with
 * the radiant flag that the base class handles. The overlap tests read the values through the
 * getters and build the corners anew, so nothing has to be refreshed after a setter.
 */
#include "engine/collision/ColliderBox.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

// The Box tag is what lets Collider::CheckShapes cast back to this class.
ColliderBox::ColliderBox(float boxWidth, float boxHeight, float boxRotation)
    : Collider(Box), width(boxWidth), height(boxHeight), rotation(boxRotation) {}

std::type_index ColliderBox::GetType() {
    static const std::type_index boxType(typeid(ColliderBox));
    return boxType;
}

std::type_index ColliderBox::Type() const {
    return GetType();
}

Component* ColliderBox::Clone() const {
    return new ColliderBox(*this);
}

void ColliderBox::GetData(float& boxWidth, float& boxHeight, float& boxRotation) const {
    boxWidth = width;
    boxHeight = height;
    boxRotation = rotation;
}

void ColliderBox::Save(Serializer& serializer) {
    serializer.AddProperty("Width", width);
    serializer.AddProperty("Height", height);
    serializer.AddProperty("Rotation", rotation);
    SaveRadiant(serializer);
}

void ColliderBox::Load(Deserializer& deserializer) {
    width = static_cast<float>(deserializer.GetDoubleProperty("Width"));
    height = static_cast<float>(deserializer.GetDoubleProperty("Height"));
    rotation = static_cast<float>(deserializer.GetDoubleProperty("Rotation"));
    LoadRadiant(deserializer);
}
