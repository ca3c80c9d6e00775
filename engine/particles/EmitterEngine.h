#pragma once
// Owns the pool of exactly 1000 particle objects, made once by Initialize, and steps the emitters. A
// particle is an object "Particle" (kept across scene changes, never saved) with a Transform, a Physics
// that the physics engine moves, a Sprite on the engine's triangle and plain-colour program, and a
// ParticleComp. Particles move between the free list and the live list; they are never destroyed while
// the engine runs. A flush (requested by the scene manager at every load, restart and switch) returns
// every live particle to the pool at the start of the next update.

#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleTrigger.h"
#include "engine/registry/IComponentSystem.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class Component;
class Emitter;
class GameObject;
class Mesh;
class ParticleComp;
class Physics;
class Shader;
class Sprite;
class Transform;

class EmitterEngine : public IComponentSystem {
public:
    static constexpr std::size_t kPoolSize = 1000;
    // The skeleton events of the frame, in order.
    using TriggerSource = std::function<std::vector<ParticleTrigger>()>;

    EmitterEngine();
    EmitterEngine(const EmitterEngine&) = delete;
    EmitterEngine& operator=(const EmitterEngine&) = delete;
    // Frees the mesh and the program; the particle objects belong to the scene lists.
    ~EmitterEngine();

    // Registers for Emitter, makes the mesh and program (needs a context for drawing) and the pool.
    // Calling it again does nothing.
    void Initialize();
    // Nothing to release: the particles live as long as the process's objects.
    void Shutdown();

    // Keeps the component if it is an Emitter.
    void Add(Component* component) override;
    // Forgets the first equal entry.
    void Remove(Component* component) override;

    // A requested flush ends the step; otherwise every active emitter is stepped, then every live particle
    // ages and those whose time is up return to the pool. The engine calls it only while the game runs
    // and dt is not 0.
    void OnUpdate(float dt);

    // Moves every live particle by its body's velocity and rotation speed, in one pass over the pool's own
    // records (the physics engine skips these bodies). The engine calls it right after the physics step,
    // where the physics engine moved particles before, so they move exactly as they did. Pooled particles
    // stand still: a spawn places them anew.
    void IntegrateParticles(float dt);

    // The first free particle, now live and drawn; null when all are live.
    GameObject* SpawnParticle();
    // Returns every live particle to the end of the free list, in order, hidden.
    void Flush();
    // Asks for a flush at the start of the next update.
    static void SetFlush();
    static bool ShouldFlush;
    // Forgets a pending flush request. For the engine's one reset of process-wide state.
    static void ResetForTesting() { ShouldFlush = false; }

    // The skeleton events of the current update, read once per step from the trigger source.
    const std::vector<ParticleTrigger>& Triggers() const { return triggers; }
    // Replaces where the events come from (the frame's skeleton events by default).
    void SetTriggerSource(TriggerSource source);
    ParticleRandom& Random() { return random; }

    const std::vector<Emitter*>& Emitters() const { return emitters; }
    const std::vector<GameObject*>& LiveParticles() const { return live; }
    std::size_t FreeCount() const { return free.size(); }

private:
    // A pool object and its components, found once when the pool is made.
    struct PooledParticle {
        GameObject* object = nullptr;
        Physics* body = nullptr;
        Transform* transform = nullptr;
        Sprite* sprite = nullptr;
        ParticleComp* life = nullptr;
    };
    void Retire(const PooledParticle& particle);

    std::vector<Emitter*> emitters;          // not owned, in insertion order
    std::vector<GameObject*> live;           // in spawn order
    std::vector<PooledParticle> liveRecords; // the same particles, in the same order
    std::deque<PooledParticle> free;         // taken from the front, returned to the back
    std::unique_ptr<Shader> shader;          // program (0, 0): plain colour
    std::unique_ptr<Mesh> mesh;              // the fixed triangle
    std::vector<ParticleTrigger> triggers;
    TriggerSource triggerSource;
    ParticleRandom random;
    bool pooled = false;
};

// The skeleton events of the current frame from the event store, as triggers.
std::vector<ParticleTrigger> ReadSkeletonTriggers();
