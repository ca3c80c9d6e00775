#pragma once
// Moves, rotates and scales its object at the constant rates (end - start) / duration per second, from
// wherever the object stands, for as long as it runs (it does not stop at the end values), and optionally
// fades the object's sprite out over the duration. Frames of 0.6 s or more (a scene load) are skipped
// whole. A duration of zero or less gives no motion and one message naming the object.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"
#include "graphics/math/Vector3.h"

class Transform;

class TransformOverTimeScript : public Script {
public:
    TransformOverTimeScript() = default;
    // The copy's timer is 0 and it does not fade.
    TransformOverTimeScript(const TransformOverTimeScript& other);
    // Start and end values from the two transforms' local scale, position and rotation.
    TransformOverTimeScript(Transform* start, Transform* end, float duration);

    // "StartScale", "EndScale", "StartPosition", "EndPosition", "StartRotation", "EndRotation",
    // "Duration", "Timer", "Alpha".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    void SetStart(Transform* transform);
    void SetEnd(Transform* transform);
    Transform Start() const;
    Transform End() const;
    void PositionOverDuration(Vector3 start, Vector3 end, float seconds);
    void RotateOverDuration(Vector3 start, Vector3 end, float seconds);
    void ScaleOverDuration(Vector3 start, Vector3 end, float seconds);

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    float Timer() const { return timer; }
    Vector3 GetStartScale() const { return startScale; }
    Vector3 GetStartPosition() const { return startPosition; }
    Vector3 GetStartRotation() const { return startRotation; }
    Vector3 GetEndScale() const { return endScale; }
    Vector3 GetEndPosition() const { return endPosition; }
    Vector3 GetEndRotation() const { return endRotation; }
    void SetStartScale(Vector3 value) { startScale = value; }
    void SetStartPosition(Vector3 value) { startPosition = value; }
    void SetStartRotation(Vector3 value) { startRotation = value; }
    void SetEndScale(Vector3 value) { endScale = value; }
    void SetEndPosition(Vector3 value) { endPosition = value; }
    void SetEndRotation(Vector3 value) { endRotation = value; }

private:
    Vector3 ChangeInScale(float dt) const;
    Vector3 ChangeInPosition(float dt) const;
    Vector3 ChangeInRotation(float dt) const;
    void FadeSprite(float dt) const;
    // False (with one message) for a duration of zero or less.
    bool HasUsableDuration();

    Log log{"Transform Over Time Script"};
    Vector3 startScale{1.0f, 1.0f, 1.0f};
    Vector3 startPosition;
    Vector3 startRotation;
    Vector3 endScale;
    Vector3 endPosition;
    Vector3 endRotation;
    float duration = 0.0f; // seconds from the start to the end values
    float timer = 0.0f;    // seconds run so far; only counts
    bool fadeOut = false;  // fade the sprite's alpha from 1 to 0 over the duration
    bool reportedDuration = false;
};
