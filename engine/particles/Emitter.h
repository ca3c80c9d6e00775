#pragma once
// A particle source on a scene object. Each update the engine steps every active emitter: a continuous
// emitter adds its speed (particles per update, not per second) to its spawn accumulator and its behaviour
// spawns one pooled particle per whole unit; an event-driven emitter (type above 6) clears the accumulator
// and its behaviour spawns bursts for the skeleton events of the frame.
//
// Behaviour numbers ("Type"): 1 flame, 5 dust, 6 leaves (continuous); 7 the player, 8, 9, 10 the three
// lantern plants (event-driven); 0, 2, 3, 4 choose no behaviour.

#include "engine/objects/Component.h"
#include "graphics/math/Vector4.h"

#include <string>
#include <typeindex>
#include <vector>

class EmitterEngine;

// Holds fixed-size matrices: 16-byte aligned wherever it lives, new included.
class alignas(16) Emitter : public Component {
public:
    using Behavior = void (*)(EmitterEngine*, Emitter*, float);

    Emitter() = default;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;
    ~Emitter() override;

    // Sets the type and, for a type with a behaviour, the behaviour; types 0, 2, 3 and 4 (and unknown
    // ones) keep the behaviour as it was.
    void SetBehavior(int behaviourType);
    // One emitter step (the engine calls it for active emitters only).
    virtual void Update(EmitterEngine* engine, float dt);
    // A scene record is read before the object's name (which comes later in the file): its problems wait
    // until the object is complete. The engine calls this when it receives the emitter and each update.
    void ReportPendingProblems();

    // "Active", "ParticleLifetime", "Speed", "Type" and the optional "Scale". A speed or lifetime that is
    // not a number or negative is reported and read as 0.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();

    Behavior GetBehavior() const { return behavior; }
    int GetBehaviorType() const { return type; }
    float GetSpeed() const { return speed; }
    void SetSpeed(float particlesPerUpdate) { speed = particlesPerUpdate; }
    float GetParticleLifetime() const { return particleLifetime; }
    void SetParticleLifetime(float seconds) { particleLifetime = seconds; }
    bool IsActive() const { return emitting; }
    void SetActive(bool on) { emitting = on; }
    float GetOffsetX() const { return offsetX; }
    float GetOffsetY() const { return offsetY; }
    void SetOffset(float x, float y);
    const Vector4& GetColorOverride() const { return colorOverride; }
    bool UsesColorOverride() const { return useColorOverride; }
    void SetColorOverride(const Vector4& color);
    void ClearColorOverride() { useColorOverride = false; }
    float GetAccumulator() const { return accumulator; }
    void SetAccumulator(float value) { accumulator = value; }
    int GetSustainedEffect() const { return sustainedEffect; }
    void SetSustainedEffect(int effect) { sustainedEffect = effect; }
    // World units per unit of the behaviours' sizes, speeds and distances; 1 unless the record says.
    float GetScale() const { return scale; }
    void SetScale(float unitsPerBehaviourUnit);

private:
    Behavior behavior = nullptr;
    float speed = 0.0f;            // added to the accumulator each update (continuous behaviours)
    float particleLifetime = 0.0f; // seconds
    bool emitting = false;         // stepped by the engine only while set
    int type = 0;
    float offsetY = 0.0f;
    float offsetX = 0.0f;
    Vector4 colorOverride;
    bool useColorOverride = false;
    float accumulator = 0.0f; // one particle per whole unit; fractions carry over
    int sustainedEffect = -1; // the player's trailing effect: -1 none, 4 jump, 6 bounce
    float scale = 1.0f;
    std::vector<std::string> pendingProblems; // reasons still to be reported with the owner's name
};
static_assert(alignof(Emitter) >= 16, "Emitter holds fixed-size matrices");
