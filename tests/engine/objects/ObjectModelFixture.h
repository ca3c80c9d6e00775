#pragma once
// Starts every test from empty process-wide object lists, register and scrubber, and frees whatever the
// test left alive, so tests neither leak nor depend on their order.

#include "engine/core/Engine.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "tests/engine/objects/TestComponents.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting();
        testing_components::Probe::alive = 0;
    }

    void TearDown() override {
        Engine::GetCompRegister().ResetForTesting();
        Scene::AddBufferedGameObjects();
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        Engine::ResetForTesting();
        EXPECT_EQ(testing_components::Probe::alive, 0) << "a probe component leaked or was freed twice";
    }

    // A file in the test's scratch folder holding the given text; returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = ScratchPath(name);
        std::ofstream(path) << text;
        return path;
    }

    // Unique per test and process: ctest runs tests side by side.
    std::string ScratchPath(const std::string& name) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "." + test->name() + "." +
                             std::to_string(::getpid()) + "." + name;
        return (std::filesystem::path(::testing::TempDir()) / unique).string();
    }
};
