/*
 * Adds a fixed share of the difference between stored start and end values to the object's local
 * transform in each update. OnUpdate first refuses unsuitable frames and durations, then has the
 * ChangeIn methods compute new scale, position and rotation through Advance, and finally fades the
 * sprite if asked. The start values serve only to work out the rate; the object is never placed at
 * them. One duration governs all three motions and the fade.
 */
#include "game/props/TransformOverTimeScript.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "game/state/RecordFlags.h"

#include <algorithm>
#include <string>

namespace {

// Frames this long (the one after a scene load) would jump the object: they are skipped whole.
constexpr float kLongFrameSeconds = 0.6f;

// current + (end - start) / duration * dt, component by component.
Vector3 Advance(const Vector3& current, const Vector3& start, const Vector3& end, float duration, float dt) {
    // Needs a duration other than zero, which OnUpdate has checked. With start 0, end 10, duration
    // 2 and dt 0.5, k is 0.25 and the step is 2.5, so a current value of 3 becomes 5.5.
    const float k = dt / duration;
    return Vector3(current.x + (end.x - start.x) * k, current.y + (end.y - start.y) * k,
                   current.z + (end.z - start.z) * k);
}

} // namespace

// reportedDuration is left at its default too, so a copy with a bad duration reports it under its
// own object's name. Clone comes through here: a field added to the class is not cloned unless it
// is listed.
TransformOverTimeScript::TransformOverTimeScript(const TransformOverTimeScript& other)
    : Script(other), startScale(other.startScale), startPosition(other.startPosition),
      startRotation(other.startRotation), endScale(other.endScale), endPosition(other.endPosition),
      endRotation(other.endRotation), duration(other.duration) {}

// Both pointers are dereferenced at once and must not be null; the values are read out and the
// pointers are not kept.
TransformOverTimeScript::TransformOverTimeScript(Transform* start, Transform* end, float duration)
    : duration(duration) {
    SetStart(start);
    SetEnd(end);
}

void TransformOverTimeScript::SetStart(Transform* transform) {
    startScale = transform->LocalScale();
    startPosition = transform->LocalPosition();
    startRotation = transform->LocalRotation();
}

void TransformOverTimeScript::SetEnd(Transform* transform) {
    endScale = transform->LocalScale();
    endPosition = transform->LocalPosition();
    endRotation = transform->LocalRotation();
}

Transform TransformOverTimeScript::Start() const {
    // The constructor takes position before scale, unlike the order used elsewhere in this class.
    return Transform(startPosition, startScale, startRotation);
}

Transform TransformOverTimeScript::End() const {
    return Transform(endPosition, endScale, endRotation);
}

// This and the two methods below share the one duration: the last call sets the pace of all three
// motions. Position over 2 s followed by rotation over 4 s makes the position take 4 s as well.
void TransformOverTimeScript::PositionOverDuration(Vector3 start, Vector3 end, float seconds) {
    startPosition = start;
    endPosition = end;
    duration = seconds;
}

void TransformOverTimeScript::RotateOverDuration(Vector3 start, Vector3 end, float seconds) {
    startRotation = start;
    endRotation = end;
    duration = seconds;
}

void TransformOverTimeScript::ScaleOverDuration(Vector3 start, Vector3 end, float seconds) {
    startScale = start;
    endScale = end;
    duration = seconds;
}

void TransformOverTimeScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "TransformOverTimeScript");
    serializer.AddProperty("StartScale", startScale);
    serializer.AddProperty("EndScale", endScale);
    serializer.AddProperty("StartPosition", startPosition);
    serializer.AddProperty("EndPosition", endPosition);
    serializer.AddProperty("StartRotation", startRotation);
    serializer.AddProperty("EndRotation", endRotation);
    serializer.AddProperty("Duration", duration);
    serializer.AddProperty("Timer", timer);
    // The key holds the fade switch as 1 or 0, not an opacity.
    serializer.AddProperty("Alpha", fadeOut ? 1 : 0);
}

void TransformOverTimeScript::Load(Deserializer& deserializer) {
    startScale = deserializer.GetVector3Property("StartScale");
    endScale = deserializer.GetVector3Property("EndScale");
    startPosition = deserializer.GetVector3Property("StartPosition");
    endPosition = deserializer.GetVector3Property("EndPosition");
    startRotation = deserializer.GetVector3Property("StartRotation");
    endRotation = deserializer.GetVector3Property("EndRotation");
    duration = static_cast<float>(deserializer.GetDoubleProperty("Duration"));
    timer = static_cast<float>(deserializer.GetDoubleProperty("Timer"));
    fadeOut = FlagOffUnlessSet(deserializer.GetIntProperty("Alpha"));
    // Freshly read data may hold another bad duration, which deserves its own message.
    reportedDuration = false;
}

Component* TransformOverTimeScript::Clone() const {
    return new TransformOverTimeScript(*this);
}

bool TransformOverTimeScript::HasUsableDuration() {
    // Written as a positive test so that a NaN duration is refused as well.
    if (duration > 0.0f) {
        return true;
    }
    if (!reportedDuration) {
        // The script may run without an owner, so the message needs a substitute for the name.
        const std::string owner = gameObject != nullptr ? gameObject->Name() : std::string("(no object)");
        ReportBadData("TransformOverTimeScript", "",
                      "object \"" + owner + "\": \"Duration\" " + std::to_string(duration) +
                          " is not positive; the object does not move");
        reportedDuration = true;
    }
    return false;
}

void TransformOverTimeScript::OnUpdate(float dt) {
    // The duration is tested last, so a skipped frame reports nothing.
    if (dt >= kLongFrameSeconds || dt == 0.0f || !HasUsableDuration()) {
        return;
    }
    // Counted before the transform is looked up, so the timer also runs on an object that has
    // none.
    timer += dt;
    auto* transform = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Transform>();
    if (transform == nullptr) {
        return;
    }
    // Each new value is computed from the one the transform holds now, so the steps add up and
    // changes made by other code are kept.
    transform->SetScale(ChangeInScale(dt));
    transform->SetPosition(ChangeInPosition(dt));
    transform->SetRotation(ChangeInRotation(dt));
    if (fadeOut) {
        FadeSprite(dt);
    }
}

// This and the two methods below use gameObject and its Transform unchecked; OnUpdate has made
// sure of both.
Vector3 TransformOverTimeScript::ChangeInScale(float dt) const {
    return Advance(gameObject->components.GetComponent<Transform>()->LocalScale(), startScale, endScale,
                   duration, dt);
}

Vector3 TransformOverTimeScript::ChangeInPosition(float dt) const {
    return Advance(gameObject->components.GetComponent<Transform>()->LocalPosition(), startPosition,
                   endPosition, duration, dt);
}

// Each axis is advanced as a plain number, with no wrapping: from 350 to 10 it turns back by 340,
// not forward by 20.
Vector3 TransformOverTimeScript::ChangeInRotation(float dt) const {
    return Advance(gameObject->components.GetComponent<Transform>()->LocalRotation(), startRotation,
                   endRotation, duration, dt);
}

void TransformOverTimeScript::FadeSprite(float dt) const {
    auto* sprite = gameObject->components.GetComponent<Sprite>();
    if (sprite == nullptr) {
        return;
    }
    Color colour = sprite->GetColor();
    // The fade starts from the sprite's present alpha: with duration 2 and dt 0.5 each update
    // takes 0.25, so an alpha of 1 needs four updates and 0.5 needs two. The clamp matters because
    // updates go on after the duration has passed.
    colour.set(colour.Red(), colour.Green(), colour.Blue(), std::max(0.0f, colour.Alpha() - dt / duration));
    sprite->SetColor(colour);
}
