/*
 * Feeds particles from a fixed pool to the emitters and takes them back when their time is up. An
 * update either carries out a requested flush and stops, or reads the skeleton events, steps the
 * active emitters, which draw particles through SpawnParticle, and then ages what is live.
 * Movement is a separate pass through IntegrateParticles. The two live lists describe the same
 * particles in the same order, so every change has to be made to both.
 */
#include "engine/particles/EmitterEngine.h"

#include "engine/objects/GameObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/ParticleComp.h"
#include "engine/physics/Physics.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Mesh.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"

#include <algorithm>

bool EmitterEngine::ShouldFlush = false;

EmitterEngine::EmitterEngine() : triggerSource(ReadSkeletonTriggers) {}

EmitterEngine::~EmitterEngine() = default;

void EmitterEngine::Initialize() {
    // Without this guard a second call would replace the mesh and program that the first 1000
    // sprites were built with and add another 1000 particles.
    if (pooled) {
        return;
    }
    pooled = true;
    ComponentRegister::Instance().AddSystem(this, Emitter::GetType());
    mesh = std::make_unique<Mesh>(1.0f);
    shader = std::make_unique<Shader>();
    shader->createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        auto* particle = new GameObject("Particle", nullptr, false);
        auto* sprite = new Sprite(*mesh, *shader, nullptr);
        auto* body = new Physics();
        // Has to come before the body is attached: PhysicsEngine::Add reads the flag once, and a
        // body it accepted would be moved twice per frame.
        body->SetIntegratedElsewhere(true);
        particle->AddComponent(body, false);
        particle->AddComponent(sprite, false);
        sprite->SetDraw(false);
        auto* life = new ParticleComp();
        life->Bind(sprite, particle->components.GetComponent<Transform>());
        particle->AddComponent(life, false);
        particle->DontDestroyOnLoad();
        particle->shouldSave = false;
        body->SetDebug(false);
        free.push_back({particle, body, particle->components.GetComponent<Transform>(), sprite, life});
    }
}

void EmitterEngine::Shutdown() {}

void EmitterEngine::Add(Component* component) {
    if (auto* emitter = dynamic_cast<Emitter*>(component)) {
        emitter->ReportPendingProblems();
        emitters.push_back(emitter);
    }
}

void EmitterEngine::Remove(Component* component) {
    auto found = std::find_if(emitters.begin(), emitters.end(), [component](Emitter* emitter) {
        return static_cast<Component*>(emitter) == component;
    });
    if (found != emitters.end()) {
        emitters.erase(found);
    }
}

void EmitterEngine::OnUpdate(float dt) {
    if (ShouldFlush) {
        Flush();
        ShouldFlush = false;
        return;
    }
    triggers = triggerSource ? triggerSource() : std::vector<ParticleTrigger>();
    // By index: a behaviour may create objects, whose emitters join the list.
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        if (emitters[i]->IsActive()) {
            emitters[i]->Update(this, dt);
        }
    }
    // Ages every live particle and keeps, in order, those still alive.
    std::size_t kept = 0;
    // Compacts both lists in place: with A, B, C live and B expired, A stays at 0, C moves to 1
    // and the resize to 2 drops the tail. Particles spawned by the emitters above are already aged
    // by dt here.
    for (const PooledParticle& particle : liveRecords) {
        particle.life->Update(dt);
        if (particle.life->GetRemaining() <= 0.0f) {
            Retire(particle);
        } else {
            live[kept] = particle.object;
            liveRecords[kept++] = particle;
        }
    }
    live.resize(kept);
    liveRecords.resize(kept);
}

void EmitterEngine::IntegrateParticles(float dt) {
    for (const PooledParticle& particle : liveRecords) {
        particle.body->Integrate(*particle.transform, dt);
    }
}

// Leaves the live lists alone; the caller must drop the particle from both, or it would be live
// and free at once.
void EmitterEngine::Retire(const PooledParticle& particle) {
    particle.sprite->SetDraw(false);
    free.push_back(particle);
}

GameObject* EmitterEngine::SpawnParticle() {
    if (free.empty()) {
        return nullptr;
    }
    // A copy, not a reference, because pop_front destroys the element. Taking from the front
    // reuses the particle that has rested longest.
    const PooledParticle particle = free.front();
    free.pop_front();
    live.push_back(particle.object);
    liveRecords.push_back(particle);
    particle.sprite->SetDraw(true);
    return particle.object;
}

void EmitterEngine::Flush() {
    for (const PooledParticle& particle : liveRecords) {
        Retire(particle);
    }
    live.clear();
    liveRecords.clear();
}

void EmitterEngine::SetFlush() {
    ShouldFlush = true;
}

void EmitterEngine::SetTriggerSource(TriggerSource source) {
    triggerSource = std::move(source);
}
