#pragma once
// A player object and its surroundings, built by hand without a window: the test drives each frame itself
// (keys, contacts, the script, the body) so that the controller's rules can be checked frame by frame.

#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/input/InputEngine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/physics/Physics.h"
#include "engine/scripts/ScriptController.h"
#include "engine/transform/Transform.h"
#include "game/state/GameplayData.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/ScriptTesting.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class PlayerWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        script_testing::ResetWorld();
        GameplayData::Reset();
        InputSource::Install(&input); // the reset above took every source out
        InputEngineInit();
        BuildWorld(true);
    }
    // The player (with a body or without) and the floor; the controller holds no script yet.
    void BuildWorld(bool withBody) {
        player = new GameObject("Ysel", nullptr, false);
        body = withBody ? new Physics() : nullptr;
        player->AddComponent(body, false);
        player->AddComponent(new ColliderBox(0.6f, 1.4f, 0.0f), false);
        controller = new ScriptController();
        player->AddComponent(controller, false);
        floor = MakeBox("Floor", StaticEnvironment, -1);
    }
    void TearDown() override {
        InputEngineShutdown();
        EventSystem::Instance().NewFrame();
        script_testing::FreeWorld();
        GameplayData::Reset();
        Engine::ResetForTesting();
    }

    GameObject* MakeBox(const std::string& name, ObjectType type, int subType) {
        auto* box = new GameObject(name, nullptr, false);
        box->components.GetComponent<GameObjectID>()->SetID(type, subType);
        box->AddComponent(new ColliderBox(1.0f, 1.0f, 0.0f), false);
        return box;
    }
    // A contact of the player with `other` this frame; Top: the player rests on it.
    void Touch(GameObject* other, CollisionSide side) {
        Vector3 pushOut;
        switch (side) {
        case CollisionSide::Top:
            pushOut = Vector3(0.0f, 0.001f, 0.0f);
            break;
        case CollisionSide::Bottom:
            pushOut = Vector3(0.0f, -0.001f, 0.0f);
            break;
        case CollisionSide::Right:
            pushOut = Vector3(0.001f, 0.0f, 0.0f);
            break;
        case CollisionSide::Left:
            pushOut = Vector3(-0.001f, 0.0f, 0.0f);
            break;
        }
        CreateCollisionEvent(player, other, pushOut, player->components.GetComponent<ColliderBox>(),
                             other->components.GetComponent<ColliderBox>());
    }

    // One frame: the keys held, the contacts (the floor under the player unless told otherwise, and those
    // queued in pendingContacts), the scripts, then the body's step.
    void Step(std::initializer_list<int> keys, bool onFloor = true, float dt = kStep) {
        RunScripts(keys, onFloor, dt);
        if (body != nullptr) {
            body->Update(dt);
        }
    }
    // A frame up to and including the scripts, without the body's step.
    void RunScripts(std::initializer_list<int> keys, bool onFloor = true, float dt = kStep) {
        EventSystem::Instance().NewFrame();
        input.keysDown.clear();
        for (int key : keys) {
            input.keysDown.insert(key);
        }
        InputEngineUpdate({16.0f, {0.0f, 0.0f}});
        if (onFloor) {
            Touch(floor, CollisionSide::Top);
        }
        for (auto& contact : pendingContacts) {
            Touch(contact.first, contact.second);
        }
        pendingContacts.clear();
        controller->Update(dt);
    }
    void Repeat(int frames, std::initializer_list<int> keys, bool onFloor = true) {
        for (int i = 0; i < frames; ++i) {
            Step(keys, onFloor);
        }
    }

    FakeInputSource input;
    GameObject* player = nullptr;
    Physics* body = nullptr;
    ScriptController* controller = nullptr;
    GameObject* floor = nullptr;
    std::vector<std::pair<GameObject*, CollisionSide>> pendingContacts;
};
