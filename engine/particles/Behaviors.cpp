/*
 * Turns an emitter's accumulator into launched particles. BehaviorForType picks a function by
 * number. The continuous ones give SpawnWhileDue a lambda that fills a Launch with fresh random
 * values, and Emit copies it into the spawned object's components and takes 1 from the
 * accumulator. The event-driven ones walk the engine's triggers, set the accumulator themselves
 * and then call a continuous one. All draws come from the engine's one generator, so changing
 * their order changes what later particles get.
 */
#include "engine/particles/Behaviors.h"

#include "engine/objects/GameObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/particles/ParticleComp.h"
#include "engine/physics/Physics.h"
#include "engine/transform/Transform.h"

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

// Everything a behaviour sets on a new particle, in behaviour units (the emitter's scale applies).
struct Launch {
    Vector3 position;
    Vector3 velocity;
    float rotationalVelocity = 0.0f;
    float rotation = 0.0f;
    float scale = 0.0f;
    // Flames and leaves keep these defaults and shrink to an end size of 0; dust goes from 0.1 to
    // 1.0 and so overrides both endScale and shrink.
    float endScale = 0.0f;
    bool shrink = true;
    bool colorFade = true;
    Vector4 color;
};

Vector3 OwnerPosition(const Emitter& emitter) {
    Transform* transform =
        emitter.gameObject == nullptr ? nullptr : emitter.gameObject->components.GetComponent<Transform>();
    return transform == nullptr ? Vector3() : transform->GlobalPosition();
}

// Spawns one particle set up as launched; false when the pool is empty.
bool Emit(EmitterEngine& engine, Emitter& emitter, Launch launch) {
    GameObject* particle = engine.SpawnParticle();
    // The false result is what ends the loop in SpawnWhileDue: nothing has been taken from the
    // accumulator, so going on would never finish.
    if (particle == nullptr) {
        return false;
    }
    const float unit = emitter.GetScale();
    if (Transform* transform = particle->components.GetComponent<Transform>()) {
        // The position is used as given, while sizes and velocity are multiplied by the emitter's
        // scale here. A behaviour must therefore scale its own offsets: at scale 2, an offset of
        // 0.3 has to arrive as 0.6.
        transform->SetPosition(launch.position);
        transform->SetRotation(launch.rotation);
        transform->SetScale(launch.scale * unit);
    }
    if (Physics* body = particle->components.GetComponent<Physics>()) {
        body->SetVelocity(Vector3(launch.velocity.x * unit, launch.velocity.y * unit, 0.0f));
        body->SetRotationalVelocity(launch.rotationalVelocity);
    }
    if (auto* life = particle->components.GetComponent<ParticleComp>()) {
        life->SetScale(launch.scale * unit);
        life->SetEnd(launch.endScale * unit);
        life->SetShrink(launch.shrink);
        life->SetColorFade(launch.colorFade);
        // An override replaces the whole colour, alpha included.
        Vector4 color = emitter.UsesColorOverride() ? emitter.GetColorOverride() : launch.color;
        life->Setup(emitter.GetParticleLifetime(), emitter.GetBehaviorType(), color);
    }
    emitter.SetAccumulator(emitter.GetAccumulator() - 1.0f);
    return true;
}

// Spawns while the accumulator holds a whole particle; each launch draws its own random values.
template <typename MakeLaunch> void SpawnWhileDue(EmitterEngine& engine, Emitter& emitter, MakeLaunch make) {
    // An accumulator of 2.1 yields two particles and keeps about 0.1. The launch is built before
    // Emit asks for a particle, so random values are drawn even when the pool turns out to be
    // empty.
    while (emitter.GetAccumulator() >= 1.0f) {
        if (!Emit(engine, emitter, make())) {
            return;
        }
    }
}

void PlantBurst(EmitterEngine* engine, Emitter* emitter, float dt, float offsetY, Vector4 color) {
    for (const ParticleTrigger& trigger : engine->Triggers()) {
        if (trigger.animation != "lantern_succ") {
            continue;
        }
        emitter->SetOffset(0.0f, offsetY);
        // Five flames for each matching trigger, so two such triggers in one update ask for ten.
        emitter->SetAccumulator(5.0f);
        emitter->SetColorOverride(color);
        ParticleFlame(engine, emitter, dt);
        // The override lives on the emitter, so leaving it set would tint whatever it launches
        // later.
        emitter->ClearColorOverride();
    }
}

void WhiteLeaves(EmitterEngine* engine, Emitter* emitter, float dt) {
    // Set rather than added, so each call asks for two leaves whatever was left before.
    emitter->SetAccumulator(2.1f);
    emitter->SetColorOverride(Vector4(1.0f, 1.0f, 1.0f, 0.5f));
    ParticleLeaves(engine, emitter, dt);
    emitter->ClearColorOverride();
}

} // namespace

void ParticleFlame(EmitterEngine* engine, Emitter* emitter, float /*dt*/) {
    ParticleRandom& random = engine->Random();
    SpawnWhileDue(*engine, *emitter, [&] {
        const float unit = emitter->GetScale();
        const float angle = random.Unit() * kTwoPi;
        // For a non-negative draw the speed runs from 0.02 to 2.0; the + 1 rules out a flame that
        // stands still.
        const float speed = static_cast<float>(random.Next() % 100 + 1) / 50.0f;
        const Vector3 p = OwnerPosition(*emitter);
        Launch launch;
        launch.velocity = Vector3(std::sin(angle) * speed, std::cos(angle) * speed, 0.0f);
        launch.rotationalVelocity = 30.0f;
        launch.position =
            Vector3(p.x + emitter->GetOffsetX() * unit, p.y + emitter->GetOffsetY() * unit, p.z);
        launch.rotation = random.Unit() * 360.0f;
        launch.scale = 0.4f;
        launch.color = Vector4(1.0f, 0.5f, 0.0f, 0.5f);
        return launch;
    });
}

void ParticleDust(EmitterEngine* engine, Emitter* emitter, float /*dt*/) {
    ParticleRandom& random = engine->Random();
    SpawnWhileDue(*engine, *emitter, [&] {
        const float unit = emitter->GetScale();
        // While Unit() stays within 0 to 1, a quarter turn keeps sine and cosine from going
        // negative, so side alone decides left or right and the dust always starts upwards.
        const float angle = random.Unit() * kHalfPi;
        const float speed = static_cast<float>(random.Next() % 1000 + 1) / 300.0f;
        // The dust flies away from the direction the owner moves in.
        float side = -1.0f;
        GameObject* owner = emitter->gameObject;
        Physics* body = owner == nullptr ? nullptr : owner->components.GetComponent<Physics>();
        // The test is strict, so an owner at rest or without a Physics is treated like one moving
        // right.
        if (body != nullptr && body->GetVelocity().x < 0.0f) {
            side = 1.0f;
        }
        Transform* ownTransform = owner == nullptr ? nullptr : owner->components.GetComponent<Transform>();
        const float localZ = ownTransform == nullptr ? 0.0f : ownTransform->LocalPosition().z;
        const Vector3 p = OwnerPosition(*emitter);
        Launch launch;
        launch.velocity =
            Vector3(std::sin(angle) * speed * 0.75f * side, std::cos(angle) * speed * 0.75f + 0.25f, 0.0f);
        launch.rotationalVelocity = 45.0f;
        // For an owner at (10, 5) moving right at scale 1, the dust starts at (9.5, 2.35). Its
        // depth is based on the owner's local z, unlike x and y, which come from the global
        // position.
        launch.position = Vector3(p.x + 0.5f * side * unit, p.y - 2.65f * unit, localZ - 0.1f);
        launch.scale = 0.1f;
        launch.endScale = 1.0f;
        launch.shrink = false;
        launch.colorFade = false;
        launch.color = Vector4(0.2f, 1.0f, 1.0f, 0.5f);
        launch.rotation = random.Unit() * 360.0f;
        return launch;
    });
}

void ParticleLeaves(EmitterEngine* engine, Emitter* emitter, float /*dt*/) {
    ParticleRandom& random = engine->Random();
    SpawnWhileDue(*engine, *emitter, [&] {
        const float unit = emitter->GetScale();
        const float ox = static_cast<float>(random.Next() % 200 - 100) / 100.0f;
        const float oy = static_cast<float>(random.Next() % 200 - 100) / 100.0f;
        const Vector3 p = OwnerPosition(*emitter);
        Launch launch;
        launch.velocity = Vector3(0.0f, -1.5f, 0.0f);
        launch.rotationalVelocity = 83.0f;
        launch.position = Vector3(p.x + (ox + emitter->GetOffsetX()) * unit,
                                  p.y + (oy + emitter->GetOffsetY()) * unit, p.z);
        launch.rotation = random.Unit() * 360.0f;
        launch.scale = 0.4f;
        launch.color = Vector4(1.0f, 0.0f, 1.0f, 0.8f);
        return launch;
    });
}

// The sustained effect is the state kept between updates: a jump sets 4, a bounce sets 6 and
// landing returns it to -1. Emitter::Update zeroes the accumulator of this type before each call,
// so every branch sets its own amount before spawning.
void YselEmitter(EmitterEngine* engine, Emitter* emitter, float dt) {
    bool burst = false;
    for (const ParticleTrigger& trigger : engine->Triggers()) {
        // Tested first, so a trigger that also carries an animation name gives dust only. It
        // leaves burst false, so a running trail still spawns in the same update, and the lifetime
        // of 1 stays on the emitter afterwards.
        if (trigger.event == "footstep") {
            emitter->SetAccumulator(8.0f);
            emitter->SetParticleLifetime(1.0f);
            ParticleDust(engine, emitter, dt);
        } else if (trigger.animation == "bounce") {
            burst = true;
            emitter->SetSustainedEffect(6);
            emitter->SetAccumulator(3.0f);
            ParticleLeaves(engine, emitter, dt);
        } else if (trigger.animation == "charge") {
            burst = true;
            emitter->SetAccumulator(6.0f);
            ParticleFlame(engine, emitter, dt);
        } else if (trigger.animation == "jump" && emitter->GetSustainedEffect() != 6) {
            // Reached only outside effect 6, so a jump during a bounce does not replace the
            // bounce's leaves.
            burst = true;
            emitter->SetSustainedEffect(4);
            WhiteLeaves(engine, emitter, dt);
        } else if (trigger.animation == "land") {
            if (emitter->GetSustainedEffect() == 4 || emitter->GetSustainedEffect() == 6) {
                emitter->SetSustainedEffect(-1);
            }
        }
    }
    // Without this return a bounce would spawn its three leaves here and three more from the
    // sustained branch below.
    if (burst) {
        return;
    }
    if (emitter->GetSustainedEffect() == 4) {
        WhiteLeaves(engine, emitter, dt);
    } else if (emitter->GetSustainedEffect() == 6) {
        emitter->SetAccumulator(3.0f);
        ParticleLeaves(engine, emitter, dt);
    }
}

void GPlantEmitter(EmitterEngine* engine, Emitter* emitter, float dt) {
    PlantBurst(engine, emitter, dt, 0.3f, Vector4(1.0f, 1.0f, 0.0f, 0.5f));
}

void BPlantEmitter(EmitterEngine* engine, Emitter* emitter, float dt) {
    // Differs from the other two plants in colour and in its higher offset, which at scale 2 puts
    // the flames 2.4 above the owner.
    PlantBurst(engine, emitter, dt, 1.2f, Vector4(0.5f, 0.5f, 0.9f, 0.5f));
}

void PPlantEmitter(EmitterEngine* engine, Emitter* emitter, float dt) {
    PlantBurst(engine, emitter, dt, 0.3f, Vector4(1.0f, 0.0f, 1.0f, 0.5f));
}

void ParticleExplosion(EmitterEngine* /*engine*/, Emitter* /*emitter*/, float /*dt*/) {}

void ParticleInplosion(EmitterEngine* /*engine*/, Emitter* /*emitter*/, float /*dt*/) {}

void ParticleInverseFlame(EmitterEngine* /*engine*/, Emitter* /*emitter*/, float /*dt*/) {}

BehaviorFunction BehaviorForType(int type) {
    // The position in the table is the type number stored in scene records, so entries must not be
    // moved. Types 0 and 2 to 4 give null, on which Emitter::SetBehavior keeps the behaviour it
    // had.
    static constexpr std::array<BehaviorFunction, 11> kTable = {
        nullptr,        ParticleFlame, nullptr,       nullptr,       nullptr,       ParticleDust,
        ParticleLeaves, YselEmitter,   GPlantEmitter, BPlantEmitter, PPlantEmitter,
    };
    // The sign is tested before the cast, since -1 as a size_t would be a huge index.
    return type >= 0 && type < static_cast<int>(kTable.size()) ? kTable[static_cast<std::size_t>(type)]
                                                               : nullptr;
}
