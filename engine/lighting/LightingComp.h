#pragma once
// A point light carried by an object: colour, intensity, radius and an offset (world units, not rotated
// or scaled with the object) from the owner's global position. The LightEngine turns every active light
// into one renderer light record per update phase. A light needs a Transform on its owner.

#include "engine/objects/Component.h"

#include <typeindex>

class LightingComp : public Component {
public:
    LightingComp() = default;
    LightingComp(const LightingComp&) = delete;
    LightingComp& operator=(const LightingComp&) = delete;
    ~LightingComp() override = default;

    // Offset x, offset y, radius, intensity and the on switch, in this order.
    void Init(float offsetX, float offsetY, float radius, float intensity, bool isActive);

    bool GetActive() const { return lightActive; }
    void SetActive(bool isActive) { lightActive = isActive; }
    void GetColor(float& r, float& g, float& b) const;
    void SetColor(float r, float g, float b);
    void GetOffset(float& x, float& y) const;
    void SetOffset(float x, float y);
    float GetIntesity() const { return intensity; }
    void SetIntesity(float value) { intensity = value; }
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }

    // The owner's global x and y plus the offset; remembered as the final position. Returns false (and
    // leaves x and y unchanged) when the owner has no Transform.
    bool GetFinalPos(float& x, float& y);
    // Called by the engine for every active light; changes nothing here.
    void Update(float dt);

    // "Intensity", "Active", "Red", "Green", "Blue", "OffSetX", "OffSetY", "Radius"; a missing number reads
    // as -1 and a missing "Active" as false. A negative radius is reported and replaced by 0.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();

private:
    float intensity = 0.5f;
    float radius = 0.5f; // world units
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Not Component::active, which belongs to script controllers.
    bool lightActive = false;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float finalX = 0.0f;
    float finalY = 0.0f;
};
