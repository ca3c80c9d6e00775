/*
 * Describes a circle by its radius alone, and copies, saves and loads it with the base class's
 * radiant flag.
 */
#include "engine/collision/ColliderCircle.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

// The Circle tag must match this class, because CheckShapes and the broad phase cast on it without
// a further check.
ColliderCircle::ColliderCircle(float circleRadius) : Collider(Circle), radius(circleRadius) {}

std::type_index ColliderCircle::GetType() {
    static const std::type_index circleType(typeid(ColliderCircle));
    return circleType;
}

std::type_index ColliderCircle::Type() const {
    return GetType();
}

Component* ColliderCircle::Clone() const {
    return new ColliderCircle(*this);
}

void ColliderCircle::Save(Serializer& serializer) {
    serializer.AddProperty("Radius", radius);
    SaveRadiant(serializer);
}

void ColliderCircle::Load(Deserializer& deserializer) {
    radius = static_cast<float>(deserializer.GetDoubleProperty("Radius"));
    LoadRadiant(deserializer);
}
