#pragma once
// The life of one pooled particle: its remaining and total time, its size at birth and death and its
// colour. Ageing fades the alpha (and, with colour fade, the colour) and shrinks or grows the particle,
// writing both into the particle's own Sprite and Transform.

#include "engine/objects/Component.h"
#include "graphics/math/Vector4.h"

#include <typeindex>

class Sprite;
class Transform;

class ParticleComp : public Component {
public:
    ParticleComp() = default;
    ParticleComp(const ParticleComp&) = delete;
    ParticleComp& operator=(const ParticleComp&) = delete;
    ~ParticleComp() override = default;

    // Starts a life: remaining = total = lifetime (seconds).
    void Setup(float lifetime, int type, Vector4& color);
    void SetScale(float value) { scale = value; }
    void SetEnd(float value) { endScale = value; }
    void SetTotal(float value) { total = value; }
    void SetType(int value) { type = value; }
    void SetShrink(bool value) { shrink = value; }
    void SetColorFade(bool value) { colorFade = value; }
    float GetRemaining() const { return remaining; }
    int GetBehaviorType() const { return type; }

    // The sprite and transform ageing writes to; the pool binds its particle's own once.
    void Bind(Sprite* shownBy, Transform* placedBy);
    // remaining -= dt; with t = remaining / total, alpha (and with colour fade the colour) times t, and the
    // size scale x t when shrinking, else scale + (end - scale) x (1 - t).
    void Update(float dt);

    // Particles are never saved.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();

private:
    float remaining = 0.0f; // seconds
    float total = 0.0f;     // seconds
    int type = 0;
    float scale = 0.0f;
    float endScale = 0.0f;
    bool shrink = false;
    bool colorFade = false;
    Vector4 color;
    Sprite* sprite = nullptr;       // not owned
    Transform* transform = nullptr; // not owned
};
