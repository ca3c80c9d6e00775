// The game's start hook hands the title page its loading screen: "Start Game" then goes through the
// loading scene instead of loading its target directly.
#include "game/bootstrap/Bootstrapper.h"

#include "engine/core/Engine.h"
#include "engine/menus/MenuActions.h"
#include "engine/scene/Scene.h"
#include "game/state/GameplayData.h"
#include "tests/support/ScriptTesting.h"

#include <gtest/gtest.h>

namespace {

TEST(Bootstrapper, TheTitlePageStartsScenesThroughTheLoadingScreen) {
    script_testing::ResetWorld();
    GameplayData::Reset();
    MenuLoading::FromTitle("Fly-In");
    EXPECT_EQ(GameplayData::LoadingScene(), "") << "without the hook the title loads directly";
    EXPECT_TRUE(Scene::BufferedObjects().empty());

    Bootstrapper_InitSystems();
    MenuLoading::FromTitle("Fly-In");
    EXPECT_EQ(GameplayData::LoadingScene(), "Fly-In");
    EXPECT_EQ(Scene::BufferedObjects().size(), 1u) << "the loading scene's load object";

    script_testing::FreeWorld();
    GameplayData::Reset();
    Engine::ResetForTesting();
}

} // namespace
