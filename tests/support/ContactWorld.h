#pragma once
// Objects and contacts for game-script tests without a window: a player and other objects (each with the
// default transform and identity), and collision events filed exactly as the collision engine files them.

#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "tests/support/ScriptTesting.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class ContactWorld : public ::testing::Test {
protected:
    void SetUp() override { script_testing::ResetWorld(); }
    void TearDown() override {
        EventSystem::Instance().NewFrame();
        script_testing::FreeWorld();
        Engine::ResetForTesting();
    }

    static GameObject* MakeObject(const std::string& name, ObjectType type = NoType, int subtype = -1) {
        auto* object = new GameObject(name, nullptr, false);
        object->components.GetComponent<GameObjectID>()->SetID(type, subtype);
        return object;
    }
    static GameObject* MakePlayer() { return MakeObject("Ysel", Player); }

    // Files the pair's two events, as one touching pair does: `own` pushed out by `pushOut`. The colliders
    // are the test's own (not attached), carrying only the sensor flags.
    void Touch(GameObject* own, GameObject* other, Vector3 pushOut = Vector3(0.0f, 0.1f, 0.0f),
               bool ownSensor = false, bool otherSensor = false) {
        ColliderBox* ownBox = colliders.emplace_back(std::make_unique<ColliderBox>(1.0f, 1.0f, 0.0f)).get();
        ownBox->SetRadiant(ownSensor);
        ColliderBox* otherBox = colliders.emplace_back(std::make_unique<ColliderBox>(1.0f, 1.0f, 0.0f)).get();
        otherBox->SetRadiant(otherSensor);
        CreateCollisionEvent(own, other, pushOut, ownBox, otherBox);
        CreateCollisionEvent(other, own, Vector3(-pushOut.x, -pushOut.y, 0.0f), otherBox, ownBox);
    }
    static void NextFrame() { EventSystem::Instance().NewFrame(); }

    std::vector<std::unique_ptr<ColliderBox>> colliders;
};
