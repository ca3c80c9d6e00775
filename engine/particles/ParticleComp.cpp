/*
 * Counts down one particle's life and turns the remaining share of it into colour, alpha and size.
 * Setup starts a life, and each Update writes into the sprite and transform given to Bind,
 * skipping whichever is null.
 */
#include "engine/particles/ParticleComp.h"

#include "engine/objects/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"

void ParticleComp::Setup(float lifetime, int behaviourType, Vector4& startColor) {
    remaining = lifetime;
    total = lifetime;
    type = behaviourType;
    color = startColor;
}

void ParticleComp::Bind(Sprite* shownBy, Transform* placedBy) {
    sprite = shownBy;
    transform = placedBy;
}

void ParticleComp::Update(float dt) {
    remaining -= dt;
    // A life of no length ends at once; t stays a number.
    const float t = total > 0.0f ? remaining / total : 0.0f;
    if (sprite != nullptr) {
        const float shade = colorFade ? t : 1.0f;
        Vector4 shown(color.x * shade, color.y * shade, color.z * shade, color.w * t);
        sprite->SetColor(shown);
    }
    if (transform != nullptr) {
        transform->SetScale(shrink ? scale * t : scale + (endScale - scale) * (1.0f - t));
    }
}

void ParticleComp::Save(Serializer& /*serializer*/) {}

void ParticleComp::Load(Deserializer& /*deserializer*/) {}

std::type_index ParticleComp::GetType() {
    static const std::type_index type(typeid(ParticleComp));
    return type;
}

std::type_index ParticleComp::Type() const {
    return GetType();
}
