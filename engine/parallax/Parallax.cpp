/*
 * Shifts background layers by a fixed rate whose direction comes from one file-wide camera speed.
 * SetCamSpeed stores that speed and Parallax::Update reads it, so it must be set before the update
 * it is meant to affect. Step works out one axis at a time, and Update writes the result to the
 * sprite's texture offset or to the owner's transform. Load filters the rates, because a single
 * non-finite one would stay in the position through every later sum.
 */
#include "engine/parallax/Parallax.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "graphics/math/Vector2.h"

#include <cmath>
#include <string>

namespace {

Vector3 cameraSpeed;

// Moves c by rate * dt in the direction of the camera's speed on that axis; not at all when it is 0.
float Step(float c, float rate, float speed, float dt) {
    // Without this case a resting camera would take the negative branch below. With c = 10, rate =
    // 2 and dt = 0.5, a speed of 7 gives 11 and a speed of -0.1 gives 9.
    if (speed == 0.0f) {
        return c;
    }
    return speed > 0.0f ? c + rate * dt : c - rate * dt;
}

// The layer is passed only so that a report can name its owner; infinities are rejected along with
// NaN.
float ReadRate(Deserializer& deserializer, const char* key, const Parallax& layer) {
    const double value = deserializer.GetDoubleProperty(key);
    if (std::isfinite(value)) {
        return static_cast<float>(value);
    }
    const std::string owner = layer.gameObject == nullptr ? "(no object)" : layer.gameObject->Name();
    ReportBadData("Parallax", "",
                  "parallax layer \"" + owner + "\": \"" + key + "\" is not a number; using 0");
    return 0.0f;
}

} // namespace

Parallax::Parallax(float x, float y) : xRate(x), yRate(y) {}

void Parallax::SetRates(float x, float y) {
    xRate = x;
    yRate = y;
}

void Parallax::Update(float dt) {
    if (gameObject == nullptr) {
        return;
    }
    Sprite* sprite = gameObject->components.GetComponent<Sprite>();
    if (sprite == nullptr) {
        return;
    }
    if (wrapping) {
        UVTransform& texture = sprite->GetUVTransform();
        const Vector2 uv = texture.getPos();
        texture.setPos(Vector2(Step(uv.x, xRate, cameraSpeed.x, dt), Step(uv.y, yRate, cameraSpeed.y, dt)));
        return;
    }
    Transform* transform = gameObject->components.GetComponent<Transform>();
    if (transform == nullptr) {
        return;
    }
    const Vector3 position = transform->LocalPosition();
    // z goes back as it was read, so drifting leaves the layer's depth alone.
    transform->SetPosition(Vector3(Step(position.x, xRate, cameraSpeed.x, dt),
                                   Step(position.y, yRate, cameraSpeed.y, dt), position.z));
}

void Parallax::Save(Serializer& serializer) {
    serializer.AddProperty("XP", xRate);
    serializer.AddProperty("YP", yRate);
    serializer.AddProperty("Wrapping", wrapping);
}

void Parallax::Load(Deserializer& deserializer) {
    xRate = ReadRate(deserializer, "XP", *this);
    yRate = ReadRate(deserializer, "YP", *this);
    wrapping = deserializer.GetBoolProperty("Wrapping");
}

std::type_index Parallax::GetType() {
    static const std::type_index type(typeid(Parallax));
    return type;
}

std::type_index Parallax::Type() const {
    return GetType();
}

Component* Parallax::Clone() const {
    return new Parallax(*this);
}

void SetCamSpeed(Vector3 speed) {
    cameraSpeed = speed;
}

Vector3 GetCamSpeed() {
    return cameraSpeed;
}
