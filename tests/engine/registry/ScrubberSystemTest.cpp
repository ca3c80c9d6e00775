/*
 * Checks the deferred freeing of objects and components. Destroy and Add only put things in the
 * scrubber's queues; OnUpdate then takes attached components out of their systems, frees what is
 * queued and leaves the queues empty. The tests run on the engine's own scrubber and register,
 * with a shared journal that shows which system was told to let go of what. The count of living
 * probes tells whether something was freed, and several cases rely on a sanitizer to catch double
 * frees or use of freed memory.
 */
#include "engine/registry/ScrubberSystem.h"

#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "tests/engine/objects/ObjectModelFixture.h"
#include "tests/engine/objects/TestComponents.h"

#include <gtest/gtest.h>

namespace {
using testing_components::Call;
using testing_components::Probe;
using testing_components::RecordingSystem;

class ScrubberSystemTest : public ObjectModelTest {
protected:
    // Both systems are listed before a test body attaches anything, so each attached probe or
    // sprite is journalled. Tests that look only at removal clear the journal after their setup.
    void SetUp() override {
        ObjectModelTest::SetUp();
        Engine::GetSystemRegister().AddSystem(&probes, Probe::GetType());
        Engine::GetSystemRegister().AddSystem(&sprites, Sprite::GetType());
    }

    // Bound when the fixture is constructed, which is before SetUp runs.
    ScrubberSystem& scrubber = Engine::GetScrubber();
    std::vector<Call> journal;
    RecordingSystem probes{journal};
    RecordingSystem sprites{journal};
};

TEST_F(ScrubberSystemTest, ADestroyedObjectIsUnregisteredAndFreedAtTheEndOfTheFrame) {
    auto* object = new GameObject("Doomed", nullptr, false);
    auto* probe = new Probe(1);
    object->AddComponent(probe, false);
    journal.clear();

    // Destroy only queues. The probe can still be read afterwards and still points to its owner.
    GameObject::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "nothing leaves its systems before the end of the frame";
    EXPECT_EQ(probe->gameObject, object);

    scrubber.OnUpdate();
    EXPECT_EQ(journal, (std::vector<Call>{{"remove", &probes, probe}}));
    EXPECT_EQ(Probe::alive, 0);

    journal.clear();
    scrubber.OnUpdate(); // the queues were emptied
    EXPECT_TRUE(journal.empty());
}

// This probe was never attached, so no system knows it and none may be told of a removal. Remove
// does not take it off the queue either: the update still frees it.
TEST_F(ScrubberSystemTest, ADiscardedComponentIsFreedWithoutTouchingItsSystems) {
    auto* probe = new Probe(1);
    scrubber.Add(probe);
    scrubber.Remove(probe); // the scrubber never hands components back
    scrubber.OnUpdate();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Probe::alive, 0);
}

// Queuing has to tolerate duplicates, for objects as well as for loose components, because several
// owners may discard the same thing within one frame.
TEST_F(ScrubberSystemTest, WhateverIsQueuedTwiceIsFreedOnce) {
    auto* object = new GameObject("Twice", nullptr, false);
    object->AddComponent(new Probe(1), false);
    auto* loose = new Probe(2);

    scrubber.Add(object);
    scrubber.Add(object);
    scrubber.Add(loose);
    scrubber.Add(loose);
    scrubber.OnUpdate();

    EXPECT_EQ(Probe::alive, 0); // the sanitizer build reports any second free
    EXPECT_TRUE(Scene::TopObjects().empty()) << "an object queued without Destroy leaves the top-level list";
}

// Being queued must not travel with a copy. If the clone counted as already queued, Add would pass
// over it and one probe would stay alive.
TEST_F(ScrubberSystemTest, ACloneOfAQueuedComponentCanBeQueuedItself) {
    auto* original = new Probe(1);
    scrubber.Add(original);
    Component* clone = original->Clone();
    scrubber.Add(clone);
    scrubber.OnUpdate();
    EXPECT_EQ(Probe::alive, 0);
}

// Queuing a component that is still attached must also clear it from its owner, or the living
// object would keep a dangling pointer. The two components left are those the object had without
// the sprite.
TEST_F(ScrubberSystemTest, ASpriteStillAttachedIsDetachedAndUnregisteredBeforeItIsFreed) {
    auto* object = new GameObject("Holder", nullptr, false);
    auto* sprite = new Sprite();
    object->AddComponent(sprite, false);
    journal.clear();

    scrubber.Add(sprite);
    scrubber.OnUpdate();

    EXPECT_EQ(journal, (std::vector<Call>{{"remove", &sprites, sprite}}));
    EXPECT_EQ(object->components.GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(object->GetAllComponents().size(), 2u);
}

// The sprite is reached by two ways, its own entry and its owner's. The single remove entry shows
// that it is handled once.
TEST_F(ScrubberSystemTest, ASpriteQueuedAloneAndWithItsDestroyedOwnerIsFreedOnce) {
    auto* object = new GameObject("Holder", nullptr, false);
    auto* sprite = new Sprite();
    object->AddComponent(sprite, false);
    journal.clear();

    scrubber.Add(sprite);
    GameObject::Destroy(object);
    scrubber.OnUpdate();

    EXPECT_EQ(journal, (std::vector<Call>{{"remove", &sprites, sprite}}));
}

TEST_F(ScrubberSystemTest, AQueuedSpriteWhoseOwnerIsFreedInTheSamePassDoesNotReachBack) {
    auto* object = new GameObject("Holder", nullptr, false);
    auto* sprite = new Sprite();
    object->AddComponent(sprite, false);
    // Taken out of the list by hand, so the owner pointer is all that is left.
    object->components.Remove(sprite);
    // The object no longer lists the sprite and so does not free it, but the sprite may still
    // point to the object, which goes in the same pass.
    scrubber.Add(sprite);
    GameObject::Destroy(object);

    scrubber.OnUpdate(); // the sanitizer build reports a use of the freed owner
}

TEST_F(ScrubberSystemTest, FreeingMayQueueMoreWorkForTheSamePass) {
    // A component whose destructor discards another one (an owner of helper components would).
    struct Chained : Probe {
        explicit Chained(Probe* next) : next(next) {}
        // This runs in the middle of OnUpdate, so the queue grows while it is being worked off.
        // The pass has to go on until nothing is left, or the inner probe would outlive it.
        ~Chained() override { Engine::GetScrubber().Add(static_cast<Component*>(next)); }
        Probe* next;
    };
    scrubber.Add(new Chained(new Probe(3)));
    scrubber.OnUpdate();
    EXPECT_EQ(Probe::alive, 0);
}

// A type's release rule runs once per queued component, before freeing; Keep leaves the component alive
// (a controller that hands itself to its system does this). A reset forgets rules that are not built in.
TEST_F(ScrubberSystemTest, AReleaseRuleRunsBeforeFreeingAndMayKeepTheComponent) {
    // Static so that the lambda can use it without a capture; cleared because its contents outlast
    // a single run of the test.
    static std::vector<Component*> released;
    released.clear();
    scrubber.SetReleaseRule(Probe::GetType(), [](ScrubberSystem&, Component& component) {
        released.push_back(&component);
        return ReleaseOutcome::Keep;
    });
    auto* kept = new Probe(1);
    scrubber.Add(kept);
    scrubber.Add(kept);
    scrubber.OnUpdate();
    EXPECT_EQ(released, (std::vector<Component*>{kept}));
    EXPECT_EQ(Probe::alive, 1);

    scrubber.ResetForTesting();
    auto* freed = new Probe(2);
    scrubber.Add(freed);
    scrubber.OnUpdate();
    EXPECT_EQ(released.size(), 1u) << "the rule was dropped by the reset";
    // Keep left this probe alive and off the queue, so the test frees it.
    delete kept;
    EXPECT_EQ(Probe::alive, 0);
}

// A reset forgets what was queued, and whoever queued it is responsible for freeing it again.
TEST_F(ScrubberSystemTest, ResetDropsTheQueuesWithoutFreeing) {
    auto* probe = new Probe(1);
    scrubber.Add(probe);
    scrubber.ResetForTesting();
    scrubber.OnUpdate();
    EXPECT_EQ(Probe::alive, 1);
    delete probe;
}

} // namespace
