#pragma once
// A circle of the given radius (world units) centred on the owner.

#include "engine/collision/Collider.h"

class ColliderCircle : public Collider {
public:
    explicit ColliderCircle(float circleRadius);
    ColliderCircle(const ColliderCircle& other) = default;

    // Keys "Radius", "Radiant".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    // Shape and radiant flag; no owner.
    Component* Clone() const override;

    float GetRadius() const { return radius; }
    void SetRadius(float circleRadius) { radius = circleRadius; }

private:
    float radius;
};
