#pragma once
// A box of width x height world units centred on the owner, turned by its own rotation (radians about z).

#include "engine/collision/Collider.h"

class ColliderBox : public Collider {
public:
    ColliderBox(float boxWidth, float boxHeight, float boxRotation);
    ColliderBox(const ColliderBox& other) = default;

    // Keys "Width", "Height", "Rotation", "Radiant".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    // Shape and radiant flag; no owner.
    Component* Clone() const override;

    float GetWidth() const { return width; }
    void SetWidth(float boxWidth) { width = boxWidth; }
    float GetHeight() const { return height; }
    void SetHeight(float boxHeight) { height = boxHeight; }
    float GetRotation() const { return rotation; }
    void SetRotation(float radians) { rotation = radians; }
    void GetData(float& boxWidth, float& boxHeight, float& boxRotation) const;

private:
    float width;
    float height;
    float rotation;
};
