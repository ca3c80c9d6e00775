// Menus in real engine frames: the in-game menu holds a falling body in the air and "Resume" lets it fall
// on; the options page really switches the window mode; a page is really drawn where it stands.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/menus/MenuHandler.h"
#include "engine/menus/OptionsMenu.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/transform/Transform.h"
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/input/InputSource.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/PixelReader.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr float kStep = 1.0f / 60.0f;

class MenuFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
        engine = std::make_unique<Engine>();
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
        InputSource::Install(&keys); // the window stays real; only the keys are scripted
        auto* object = new GameObject("Menu Handler", nullptr, false);
        handler = new MenuHandler("Base", false);
        object->AddComponent(handler, false);
    }
    void TearDown() override {
        InputSource::Install(nullptr);
        if (engine != nullptr) {
            for (GameObject* object : Scene::TopObjects()) {
                GameObject::Destroy(object);
            }
            engine->Cleanup();
            engine->Shutdown();
            engine.reset();
        }
        Engine::ResetForTesting();
    }

    void Frame(std::set<int> down = {}) {
        keys.keysDown = std::move(down);
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        engine->RenderFrame();
        engine->EndFrame();
    }
    // One frame whose picture is read from the window's buffer between drawing and presenting.
    rendertest::FramePixels DrawnFrame(std::set<int> down = {}) {
        keys.keysDown = std::move(down);
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        engine->RenderFrame();
        engine->EndFrame1();
        Framebuffer* target = engine->GetWindow().GetFrameBuffer();
        target->Bind();
        rendertest::FramePixels pixels = rendertest::ReadFrame(target->GetWidth(), target->GetHeight());
        target->Unbind();
        engine->EndFrame2();
        engine->Cleanup();
        return pixels;
    }
    void Press(int key) {
        Frame({key});
        Frame();
    }

    FakeInputSource keys;
    std::unique_ptr<Engine> engine;
    MenuHandler* handler = nullptr;
};

TEST_F(MenuFramesTest, AFallingBodyStopsInTheAirWhileTheInGameMenuIsOpenAndFallsOnAfterResume) {
    auto* body = new GameObject("Falling Body", nullptr, false);
    auto* physics = new Physics();
    body->AddComponent(physics, false);
    SetAToGravity(*physics);
    Transform* placement = body->components.GetComponent<Transform>();
    const auto height = [&] { return placement->LocalPosition().y; };

    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    const float beforeMenu = height();
    ASSERT_LT(beforeMenu, 0.0f) << "the body falls while no page is open";

    // Keys are sampled at the end of a frame: the page opens in the next frame's update, before physics.
    Frame({GLFW_KEY_ESCAPE});
    const float held = height();
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_FLOAT_EQ(height(), held) << "the body stands still in the air, frame " << i;
    }
    ASSERT_EQ(handler->Depth(), 1u);
    const float speedHeld = physics->GetVelocity().y;

    Press(GLFW_KEY_ENTER); // "Resume" is highlighted
    EXPECT_EQ(handler->Depth(), 0u);
    Frame();
    EXPECT_LT(height(), held) << "it falls on";
    EXPECT_LT(physics->GetVelocity().y, speedHeld) << "with the speed it had";
}

TEST_F(MenuFramesTest, TheOptionsPageSwitchesBetweenTheWindowAndFullScreen) {
    ASSERT_TRUE(Engine::IsFullscreen());
    const int fullWidth = engine->GetWindow().GetWidth();
    handler->Push(MenuList::Options);
    Frame();
    struct Step {
        int entryFromMusic;
        bool fullscreen;
        int width;
    };
    const Step steps[] = {
        {OptionsMenu::Windowed, false, 1280},
        {OptionsMenu::Windowed, false, 1280}, // already windowed: only the picture changes
        {OptionsMenu::Fullscreen, true, fullWidth},
    };
    for (const Step& step : steps) {
        auto* options = dynamic_cast<OptionsMenu*>(handler->Top());
        ASSERT_NE(options, nullptr);
        while (options->Current() != step.entryFromMusic) {
            Press(GLFW_KEY_S);
        }
        Press(GLFW_KEY_ENTER); // the mode changes at the end of the frame that saw the key
        EXPECT_EQ(Engine::IsFullscreen(), step.fullscreen);
        EXPECT_EQ(engine->GetWindow().GetWidth(), step.width);
    }
}

TEST_F(MenuFramesTest, TheInGameMenuIsDrawnOverTheWorldWhereItStands) {
    Frame();
    const rendertest::FramePixels before = DrawnFrame();
    Frame({GLFW_KEY_ESCAPE});
    const rendertest::FramePixels open = DrawnFrame();
    // A point of the screen (x and y from -1 to 1) as a pixel of the picture.
    const auto at = [](const rendertest::FramePixels& frame, float x, float y) {
        return frame.Rgb(static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(frame.Width())),
                         static_cast<int>((y + 1.0f) * 0.5f * static_cast<float>(frame.Height())));
    };
    const auto differs = [](std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    };
    EXPECT_TRUE(differs(at(before, -0.75f, 0.0f), at(open, -0.75f, 0.0f))) << "the page covers its column";
    EXPECT_FALSE(differs(at(before, 0.5f, 0.0f), at(open, 0.5f, 0.0f))) << "and nothing on the right";
    // The left end of an entry: rose-lit on the highlighted "Resume", plain on "Quit Game".
    const float entryEnd = -0.75f - 0.218f * 0.5f * 0.8f;
    const std::array<int, 3> highlighted = at(open, entryEnd, 0.45672f);
    const std::array<int, 3> plain = at(open, entryEnd, -0.45672f);
    EXPECT_GT(highlighted[0], highlighted[1] + 40) << "the highlight is rose";
    EXPECT_LT(plain[0], plain[2]) << "a plain entry is not";
    Frame({GLFW_KEY_ESCAPE});
    Frame(); // the objects leave at the end of the frame that closed the page
    const rendertest::FramePixels closed = DrawnFrame();
    EXPECT_FALSE(differs(at(before, -0.75f, 0.0f), at(closed, -0.75f, 0.0f))) << "gone with the page";
}

} // namespace
