// The particle pool and the emitters without a window: pool set-up, accumulators, ageing, flushing, the
// event-driven behaviours and the record.
#include "engine/particles/EmitterEngine.h"

#include "engine/core/Engine.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/Behaviors.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/ParticleComp.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

void ResetWorld() {
    Engine::ResetForTesting();
}

// Each test gets its own engine with a full pool and a fixed random seed. Tests drive it by hand
// through Step, and feed it skeleton events by assigning to triggers.
class EmitterEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        engine = std::make_unique<EmitterEngine>();
        engine->Initialize();
        engine->Random().Seed(7);
        // The lambda reads the member at each call and returns a copy, so whatever a test last
        // assigned to triggers is what the next update sees. The events are not cleared
        // afterwards: they repeat until the test replaces them.
        engine->SetTriggerSource([this] { return triggers; });
    }
    void TearDown() override {
        // The particles are scene objects: freed with the rest, before their mesh and program go.
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        engine.reset();
        ResetWorld();
    }

    // The emitter is fully configured before it joins its object, which then owns it. The object
    // stays in the scene until TearDown, so a test that loops over several emitters has to
    // deactivate each one before adding the next. A speed of 0 leaves spawning to events or to an
    // accumulator set by hand.
    Emitter* AddEmitter(int type, float speed, float lifetime, Vector3 position = {}) {
        auto* object = new GameObject("source", nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition(position);
        auto* emitter = new Emitter();
        emitter->SetBehavior(type);
        emitter->SetSpeed(speed);
        emitter->SetParticleLifetime(lifetime);
        emitter->SetActive(true);
        object->AddComponent(emitter, false);
        return emitter;
    }

    // Live particles after one more update.
    std::size_t Step(float dt = 0.01f) {
        // The result is the total alive, not the number just spawned; tests wanting the latter
        // subtract the previous total. The default dt is small, so the long-lived particles used
        // in most timelines do not expire.
        engine->OnUpdate(dt);
        return engine->LiveParticles().size();
    }

    // Held by pointer so that TearDown can destroy the engine at a chosen moment, after the scene
    // objects and before the global reset.
    std::unique_ptr<EmitterEngine> engine;
    std::vector<ParticleTrigger> triggers;
};

// The particles' bodies are not the physics engine's: the pool moves its live particles in one pass, by
// the same step, and a particle back in the pool stands still.
TEST_F(EmitterEngineTest, LiveParticlesMoveInThePoolsOwnPassAndPooledOnesStandStill) {
    Vector4 color(1.0f, 1.0f, 1.0f, 1.0f);
    struct Launch {
        Vector3 from;
        Vector3 velocity;
        float spin;
        float lifetime;
    };
    // Ageing by 0.25 ends only the third lifetime, 0.1, leaving the first two to be moved.
    const Launch launches[] = {
        {{1.0f, 2.0f, 0.5f}, {3.0f, -2.0f, 0.0f}, 30.0f, 10.0f},
        {{-4.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.25f}, -10.0f, 10.0f},
        {{7.0f, 7.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, 1.0f, 0.1f}, // back in the pool after one update
    };
    std::vector<GameObject*> spawned;
    for (const Launch& l : launches) {
        GameObject* particle = engine->SpawnParticle();
        particle->components.GetComponent<Transform>()->SetPosition(l.from);
        particle->components.GetComponent<Transform>()->SetRotation(Vector3{0.0f, 0.0f, 2.0f});
        auto* body = particle->components.GetComponent<Physics>();
        body->SetVelocity(l.velocity);
        body->SetRotationalVelocity(l.spin);
        particle->components.GetComponent<ParticleComp>()->Setup(l.lifetime, 1, color);
        EXPECT_TRUE(body->IntegratedElsewhere());
        // A separate, empty physics engine for each particle, so its body list shows directly
        // whether the body was turned away.
        PhysicsEngine physics;
        physics.Add(body);
        EXPECT_TRUE(physics.Bodies().empty()) << "the physics engine does not take a particle's body";
        spawned.push_back(particle);
    }
    // OnUpdate ages the particles but does not move them. Only the later IntegrateParticles(0.5)
    // does, which is why the expected distance uses 0.5 and not 0.75.
    engine->OnUpdate(0.25f); // the third one's time is up
    ASSERT_EQ(engine->LiveParticles().size(), 2u);
    engine->IntegrateParticles(0.5f);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "particle " << i);
        const Launch& l = launches[i];
        // The first particle goes from x = 1 to 1 + 3 * 0.5 = 2.5 and turns from 2 to 2 + 30 * 0.5
        // = 17. The third still has its launch position and rotation, so going back to the pool
        // neither moves nor resets the transform.
        const float moved = i < 2 ? 0.5f : 0.0f;
        auto* transform = spawned[i]->components.GetComponent<Transform>();
        EXPECT_FLOAT_EQ(transform->LocalPosition().x, l.from.x + l.velocity.x * moved);
        EXPECT_FLOAT_EQ(transform->LocalPosition().y, l.from.y + l.velocity.y * moved);
        EXPECT_FLOAT_EQ(transform->LocalPosition().z, l.from.z + l.velocity.z * moved);
        EXPECT_FLOAT_EQ(transform->LocalRotation().z, 2.0f + l.spin * moved);
    }
}

TEST_F(EmitterEngineTest, ThePoolHoldsExactly1000HiddenParticlesMadeOnce) {
    EXPECT_EQ(engine->FreeCount(), EmitterEngine::kPoolSize);
    EXPECT_TRUE(engine->LiveParticles().empty());
    engine->Initialize();
    EXPECT_EQ(engine->FreeCount(), EmitterEngine::kPoolSize) << "a second Initialize makes no more";
    // The particles are top-level scene objects from the start, and this test adds no others, so
    // the two counts must match.
    EXPECT_EQ(Scene::TopObjects().size(), EmitterEngine::kPoolSize);
    GameObject* particle = Scene::TopObjects().front();
    EXPECT_EQ(particle->Name(), "Particle");
    // A particle is neither destroyed by a scene load nor written into a saved scene, since the
    // pool belongs to the engine and not to a scene.
    EXPECT_FALSE(particle->ShouldDestroyOnLoad());
    EXPECT_FALSE(particle->shouldSave);
    ASSERT_NE(particle->components.GetComponent<Transform>(), nullptr);
    ASSERT_NE(particle->components.GetComponent<Physics>(), nullptr);
    EXPECT_FALSE(particle->components.GetComponent<Physics>()->GetDebug());
    ASSERT_NE(particle->components.GetComponent<Sprite>(), nullptr);
    // A pooled particle exists complete with all its components; not being drawn is what keeps it
    // out of sight.
    EXPECT_FALSE(particle->components.GetComponent<Sprite>()->DoDraw());
    EXPECT_EQ(particle->components.GetComponent<Sprite>()->GetTexture(), nullptr);
    EXPECT_NE(particle->components.GetComponent<ParticleComp>(), nullptr);
}

// Each update adds the speed to the accumulator and spawns its whole part. At 2.5 the first update
// spawns 2 and keeps 0.5; the second reaches 3.0 and spawns 3. Speed therefore counts particles
// per update, not per second: dt is 0.01 here and does not scale it. The speeds are exact in
// binary, so the carried fractions add up without rounding.
TEST_F(EmitterEngineTest, AccumulatorsCarryFractionsFromUpdateToUpdate) {
    struct Case {
        int type;
        float speed;
        std::vector<std::size_t> spawnedPerUpdate;
    };
    const Case cases[] = {
        {1, 0.5f, {0, 1, 0, 1, 0, 1}}, // flame: one every second update
        {6, 2.5f, {2, 3, 2, 3}},       // leaves: 2 and 3 alternately
        {5, 1.0f, {1, 1, 1}},          // dust
        {2, 5.0f, {0, 0}},             // types 0, 2, 3 and 4 choose no behaviour
        {3, 5.0f, {0, 0}},
        {4, 5.0f, {0, 0}},
        {0, 5.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", speed " << c.speed);
        Emitter* emitter = AddEmitter(c.type, c.speed, 100.0f);
        std::size_t before = 0;
        for (std::size_t expected : c.spawnedPerUpdate) {
            const std::size_t now = Step();
            EXPECT_EQ(now - before, expected);
            before = now;
        }
        // The emitter's object stays in the scene, so it is switched off to keep it from spawning
        // in the next case. The flush brings the live count back to the 0 that before starts from.
        emitter->SetActive(false);
        engine->Flush();
    }
}

// The third update wants 400 particles but only 200 are free, so 200 stay in the accumulator.
TEST_F(EmitterEngineTest, WithEveryParticleLiveFurtherSpawnsDoNothingAndTheAccumulatorWaits) {
    Emitter* emitter = AddEmitter(1, 400.0f, 100.0f);
    EXPECT_EQ(Step(), 400u);
    EXPECT_EQ(Step(), 800u);
    EXPECT_EQ(Step(), 1000u);
    EXPECT_EQ(engine->FreeCount(), 0u);
    EXPECT_FLOAT_EQ(emitter->GetAccumulator(), 200.0f) << "what could not be spawned is kept";
    // An empty pool answers with null instead of growing, so a caller has to check the result.
    EXPECT_EQ(engine->SpawnParticle(), nullptr);
    // With the speed at 0 nothing is added, so an unchanged 200 shows that a blocked update does
    // not eat into the backlog.
    emitter->SetSpeed(0.0f);
    EXPECT_EQ(Step(), 1000u);
    EXPECT_FLOAT_EQ(emitter->GetAccumulator(), 200.0f);
}

// With a lifetime of 1 and steps of 0.25, three quarters of the life remain after the first
// update. Flame goes from alpha 0.5 to 0.375, red 1 to 0.75 and size 0.4 to 0.3. Dust keeps its
// red of 0.2 and grows from 0.1 towards 1, reaching 0.1 + 0.9 * 0.25 = 0.325.
TEST_F(EmitterEngineTest, AParticleFadesAndShrinksOrGrowsThenReturnsToThePool) {
    struct Case {
        int type;
        float alphaAfterFirst; // colour alpha x 0.75
        float redAfterFirst;
        float sizeAfterFirst;
    };
    const Case cases[] = {
        {1, 0.5f * 0.75f, 0.75f, 0.4f * 0.75f},                // flame: colour fade, shrinking
        {5, 0.5f * 0.75f, 0.2f, 0.1f + (1.0f - 0.1f) * 0.25f}, // dust: no colour fade, growing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Emitter* emitter = AddEmitter(c.type, 0.0f, 1.0f);
        // One unit in the accumulator with a speed of 0 spawns exactly one particle and no more
        // later. That particle is already aged by the update that spawns it, which is why the
        // first values checked are the faded ones.
        emitter->SetAccumulator(1.0f);
        engine->OnUpdate(0.25f);
        ASSERT_EQ(engine->LiveParticles().size(), 1u);
        GameObject* particle = engine->LiveParticles().front();
        Sprite* sprite = particle->components.GetComponent<Sprite>();
        EXPECT_TRUE(sprite->DoDraw());
        EXPECT_FLOAT_EQ(sprite->GetColor().Alpha(), c.alphaAfterFirst);
        EXPECT_FLOAT_EQ(sprite->GetColor().Red(), c.redAfterFirst);
        EXPECT_FLOAT_EQ(particle->components.GetComponent<Transform>()->LocalScale().x, c.sizeAfterFirst);
        for (int update = 2; update <= 3; ++update) {
            EXPECT_EQ(Step(0.25f), 1u) << "update " << update;
        }
        // Four steps of 0.25 make exactly 1.0, so a particle leaves when its age reaches the
        // lifetime, not only once it has passed it. The sprite pointer is still good here because
        // the particle is reused, not deleted.
        EXPECT_EQ(Step(0.25f), 0u) << "returned to the pool after the fourth update";
        EXPECT_FALSE(sprite->DoDraw());
        EXPECT_EQ(engine->FreeCount(), EmitterEngine::kPoolSize);
        emitter->SetActive(false);
    }
}

// SetFlush only raises a static flag; the next update empties the pool, lowers the flag and skips
// the emitters. The skipped update adds nothing to their accumulators either, as the one after it
// spawns 3 and not 6.
TEST_F(EmitterEngineTest, AFlushRequestEmptiesThePoolBeforeAnyEmitterRuns) {
    AddEmitter(1, 3.0f, 10.0f);
    EXPECT_EQ(Step(), 3u);
    EmitterEngine::SetFlush();
    EXPECT_EQ(Step(), 0u) << "the flushing update spawns nothing";
    EXPECT_FALSE(EmitterEngine::ShouldFlush);
    EXPECT_EQ(engine->FreeCount(), EmitterEngine::kPoolSize);
    EXPECT_EQ(Step(), 3u) << "the emitter goes on in the next update";
}

TEST_F(EmitterEngineTest, TheSameSeedLaunchesTheSameParticles) {
    AddEmitter(1, 2.0f, 10.0f, {3.0f, 4.0f, 0.0f});
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        // Both runs must begin with no live particles and the same seed. A speed of 2 leaves no
        // fraction behind, so the second run also spawns exactly two.
        engine->Flush();
        engine->Random().Seed(99);
        Step();
        std::vector<float> rotations;
        for (GameObject* particle : engine->LiveParticles()) {
            // Two values are stored per particle, rotation and then x velocity, so entries 0 and 2
            // are the rotations of the first and second particle. Exact comparison is right here,
            // because both runs repeat the same arithmetic.
            rotations.push_back(particle->components.GetComponent<Transform>()->LocalRotation().z);
            rotations.push_back(particle->components.GetComponent<Physics>()->GetVelocity().x);
        }
        if (run == 0) {
            first = rotations;
        } else {
            EXPECT_EQ(rotations, first);
        }
    }
    EXPECT_NE(first[0], first[2]) << "two particles of one update differ";
}

// Type 7 has a speed of 0 here, so everything it spawns comes from an event or from the trail an
// event has started. The frames form one timeline: each depends on the trail left by those before
// it, so they cannot be reordered or run alone.
TEST_F(EmitterEngineTest, ThePlayersEmitterFollowsTheFramesSkeletonEvents) {
    Emitter* player = AddEmitter(7, 0.0f, 0.0f);
    struct Frame {
        std::vector<ParticleTrigger> events;
        std::size_t spawned;
        // The trail still running after the frame: 6 is the coloured one, 4 the white one and -1
        // means none.
        int sustainedAfter;
    };
    // Lifetimes are long enough that nothing returns to the pool during the timeline.
    const Frame frames[] = {
        {{{"walk", "footstep"}}, 8, -1},         // 8 dust particles
        {{{"bounce", ""}}, 3, 6},                // a bounce burst starts the coloured trail
        {{}, 3, 6},                              // three per update while it lasts
        {{{"jump", ""}}, 3, 6},                  // no jump effect while the bounce trail lasts
        {{{"land", ""}}, 0, -1},                 // landing ends it
        {{{"jump", ""}}, 2, 4},                  // 2.1: two white leaves
        {{}, 2, 4},                              // the white trail
        {{{"charge", ""}, {"land", ""}}, 6, -1}, // a charge burst; landing ends the trail
        {{}, 0, -1},
    };
    std::size_t before = 0;
    int index = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << index++);
        // Events are replaced in every frame, so a frame with an empty list shows what the trail
        // alone spawns.
        triggers = frame.events;
        const std::size_t now = Step();
        EXPECT_EQ(now - before, frame.spawned);
        EXPECT_EQ(player->GetSustainedEffect(), frame.sustainedAfter);
        // Less than one whole particle may remain, such as the 0.1 left when 2.1 spawns two
        // leaves. A larger rest would leak into the next frame's count.
        EXPECT_LT(player->GetAccumulator(), 1.0f) << "every burst is spent";
        before = now;
    }
    EXPECT_FLOAT_EQ(player->GetParticleLifetime(), 1.0f) << "footsteps set the lifetime";
}

// The event is recognised by its first string alone: the second trigger carries different text in
// the other and still counts. Two events in one update give two bursts, 2 * 5 = 10.
TEST_F(EmitterEngineTest, LanternPlantsBurstInTheirColourOnAnyLanternEvent) {
    struct Case {
        int type;
        float offsetY;
        Vector4 color;
    };
    const Case cases[] = {
        {8, 0.3f, {1.0f, 1.0f, 0.0f, 0.5f}},
        {9, 1.2f, {0.5f, 0.5f, 0.9f, 0.5f}},
        {10, 0.3f, {1.0f, 0.0f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Emitter* plant = AddEmitter(c.type, 0.0f, 10.0f, {10.0f, 20.0f, 0.0f});
        // An unrelated event comes first, to show that the plant stays quiet without a lantern
        // event. It also replaces the triggers left over from the previous case.
        triggers = {{"idle", ""}};
        EXPECT_EQ(Step(), 0u);
        triggers = {{"lantern_succ", ""}, {"lantern_succ", "anything"}};
        EXPECT_EQ(Step(), 10u) << "five per event";
        EXPECT_FALSE(plant->UsesColorOverride()) << "the override is only for the burst";
        EXPECT_FLOAT_EQ(plant->GetOffsetY(), c.offsetY);
        GameObject* particle = engine->LiveParticles().front();
        const Color shown = particle->components.GetComponent<Sprite>()->GetColor();
        // Aged once by 0.01 of 10 seconds, with colour fade.
        EXPECT_NEAR(shown.Red(), c.color.x * 0.999f, 1e-4f);
        EXPECT_NEAR(shown.Blue(), c.color.z * 0.999f, 1e-4f);
        const Vector3 at = particle->components.GetComponent<Transform>()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, 10.0f);
        // The offset raises the spawn point above the emitter, to 20 + 1.2 = 21.2 for type 9. The
        // launch velocity does not disturb the check, since OnUpdate alone moves nothing.
        EXPECT_FLOAT_EQ(at.y, 20.0f + c.offsetY);
        plant->SetActive(false);
        engine->Flush();
    }
}

// A negative speed or lifetime becomes 0, while a scale of 40 is kept. Missing "Active" reads as
// false and missing "Scale" as 1. Type 3 is stored as given and selects no behaviour, and that is
// not reported as an error.
TEST_F(EmitterEngineTest, RecordChoosesTheBehaviourAndGuardsItsRates) {
    const testsupport::ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path() / "emitter.json";
    struct Case {
        const char* record;
        bool active;
        float speed;
        float lifetime;
        int type;
        bool hasBehaviour;
        float scale;
        const char* report; // what stderr must hold; empty: nothing
    };
    const Case cases[] = {
        {R"({"Active": true, "ParticleLifetime": 2.0, "Speed": 0.5, "Type": 6})", true, 0.5f, 2.0f, 6, true,
         1.0f, ""},
        {R"({"Active": true, "ParticleLifetime": 2.0, "Speed": 0.5, "Type": 3})", true, 0.5f, 2.0f, 3, false,
         1.0f, ""},
        {R"({"ParticleLifetime": -2.0, "Speed": -4, "Type": 1, "Scale": 40})", false, 0.0f, 0.0f, 1, true,
         40.0f,
         "Emitter: emitter of \"(no object)\": \"Speed\" is missing, negative or not a number; using 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::ofstream(file) << c.record;
        Deserializer reader(file.string());
        // This emitter belongs to no object, which is why the report names it "(no object)".
        Emitter emitter;
        // A leftover of 3 must be gone after Load; otherwise a reloaded emitter would start with a
        // burst.
        emitter.SetAccumulator(3.0f);
        // Capture covers Load alone, so the cases that expect silence compare against everything
        // it printed.
        testing::internal::CaptureStderr();
        emitter.Load(reader);
        const std::string reported = testing::internal::GetCapturedStderr();
        if (*c.report == '\0') {
            EXPECT_EQ(reported, "");
        } else {
            EXPECT_NE(reported.find(c.report), std::string::npos) << reported;
        }
        EXPECT_EQ(emitter.IsActive(), c.active);
        EXPECT_FLOAT_EQ(emitter.GetSpeed(), c.speed);
        EXPECT_FLOAT_EQ(emitter.GetParticleLifetime(), c.lifetime);
        EXPECT_EQ(emitter.GetBehaviorType(), c.type);
        EXPECT_EQ(emitter.GetBehavior() != nullptr, c.hasBehaviour);
        EXPECT_FLOAT_EQ(emitter.GetScale(), c.scale);
        EXPECT_FLOAT_EQ(emitter.GetAccumulator(), 0.0f);
    }
    Deserializer none("");
    Component* built = ComponentBuilder::Instance().BuildComponent("class Emitter", none);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Type(), Emitter::GetType());
    // The built emitter was never added to an object, so the test has to free it.
    delete built;
}

TEST_F(EmitterEngineTest, ABadRecordOfASceneObjectIsReportedWithTheObjectsName) {
    // "class Emitter" comes before "class GameObjectID" in the record, so the name is read after the emitter.
    const testsupport::ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path() / "leaves.json";
    struct Case {
        const char* name;
        bool buffered; // read into a scene still loading, registered when it is complete
        bool active;
    };
    const Case cases[] = {
        {"an inactive emitter of a scene being read", true, false},
        {"an active emitter of a live object", false, true},
    };
    // An inactive emitter must report its bad speed as well, so the report cannot depend on the
    // emitter spawning anything.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is assembled from pieces to put in the active flag; the emitter's key has to
        // stay ahead of the object's name for the test to mean anything.
        std::ofstream(file) << R"({"class Emitter": {"Active": )" << (c.active ? "true" : "false")
                            << R"(, "ParticleLifetime": 1.0, "Speed": -4, "Type": 6},
                                  "class GameObjectID": {"name": "Leaves", "type": 0, "subtype": 0}})";
        // Capture runs from before the object is made until after an update, so the test accepts
        // the report at any point in between, as long as it carries the final name.
        testing::internal::CaptureStderr();
        auto* object = new GameObject("Untitled", nullptr, c.buffered);
        {
            Deserializer reader(file.string());
            object->Load(reader);
        }
        if (c.buffered) {
            // Buffered components are registered only by this call, which stands in for the end of
            // a scene load. An unbuffered object does not need it.
            ComponentRegister::Instance().AddBufferedComponents();
        }
        Step();
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(reported.find("emitter of \"Leaves\": \"Speed\" is missing, negative or not a number"),
                  std::string::npos)
            << reported;
        // The right message is not enough: a second one, printed before the name was known, would
        // show empty quotes and fail here.
        EXPECT_EQ(reported.find("emitter of \"\""), std::string::npos) << reported;
        // The object goes before the next case, so its emitter cannot add to what that case
        // captures.
        GameObject::Destroy(object);
        Engine::GetScrubber().OnUpdate();
    }
}

// The emitter stays active throughout, so the 0 comes from the flush that the load request asked
// for and not from a stopped source. The test never carries out the load itself; the request alone
// is enough.
TEST_F(EmitterEngineTest, LoadingASceneFlushesTheLiveParticlesAtTheNextUpdate) {
    AddEmitter(1, 3.0f, 10.0f);
    EXPECT_EQ(Step(), 3u);
    SceneManager::LoadSceneByName("Nowhere");
    EXPECT_EQ(Step(), 0u) << "the load request flushed them";
    EXPECT_EQ(engine->FreeCount(), EmitterEngine::kPoolSize);
    // Clears what the request left in the scene manager, so that it does not reach a later test.
    SceneManager::ResetForTesting();
}

} // namespace
