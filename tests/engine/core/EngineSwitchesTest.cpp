/*
 * Checks the static switches of the engine without initializing it, so no window is opened.
 * Requests only set flags, which a frame would act on later, and the tests read those flags
 * directly. The rest covers the lifetime of the scene change handler and the register accessors,
 * which must all lead to one shared object.
 */
#include "engine/core/Engine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class EngineSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override { Engine::ResetForTesting(); }
};

TEST_F(EngineSwitchesTest, StartValues) {
    EXPECT_TRUE(Engine::should_run);
    EXPECT_TRUE(Engine::IsFullscreen());
    EXPECT_FALSE(Engine::switch_window);
}

TEST_F(EngineSwitchesTest, MenuRequestsOnlyMoveTowardsTheOtherMode) {
    struct Case {
        bool fullscreen;
        void (*request)();
        bool expectSwitch;
    };
    const Case cases[] = {
        {true, SwitchToFullscreen, false}, {true, SwitchToWindowed, true}, {false, SwitchToFullscreen, true},
        {false, SwitchToWindowed, false},  {true, Engine::Switch, true},   {false, Engine::Switch, true},
    };
    for (const Case& c : cases) {
        // Clears the request left by the previous case, which would otherwise make a row that
        // expects none fail.
        Engine::ResetForTesting();
        Engine::fullscreen = c.fullscreen;
        c.request();
        EXPECT_EQ(Engine::switch_window, c.expectSwitch) << "full screen " << c.fullscreen;
        EXPECT_EQ(Engine::fullscreen, c.fullscreen)
            << "a request changes the mode only at the end of a frame";
    }
}

TEST_F(EngineSwitchesTest, EndEngineAndCloseEngineClearShouldRun) {
    EndEngine();
    EXPECT_FALSE(Engine::should_run);
    // Sets should_run back to true, so that the effect of CloseEngine is seen on its own.
    Engine::ResetForTesting();
    Engine::CloseEngine();
    EXPECT_FALSE(Engine::should_run);
}

TEST_F(EngineSwitchesTest, SettingASceneChangeHandlerDestroysThePreviousOne) {
    auto token = std::make_shared<int>(0);
    Engine engine;
    engine.SetSceneChangeEventHandler([token] {});
    // One reference is the local token, the other the copy captured by the stored handler.
    // Replacing the handler must destroy that copy, which brings the count down to 1.
    EXPECT_EQ(token.use_count(), 2);
    engine.SetSceneChangeEventHandler([] {});
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(EngineSwitchesTest, RegisterAccessorsShareOneObject) {
    IComponentRegister& asComponents = Engine::GetComponentRegister();
    // The cast matters: an object with several base classes may hold them at different addresses,
    // so pointers are compared as the same base type.
    EXPECT_EQ(&asComponents, static_cast<IComponentRegister*>(&Engine::GetCompRegister()));
    EXPECT_EQ(&Engine::GetSystemRegister(), static_cast<ISystemRegister*>(&Engine::GetCompRegister()));
    EXPECT_EQ(Engine::componentRegister, &asComponents);
    // Two calls must give the same object, not a new one each time.
    EXPECT_EQ(&Engine::GetScrubber(), &Engine::GetScrubber());
}

} // namespace
