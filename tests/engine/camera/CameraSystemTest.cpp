// The camera system's choice of view: one camera, none, several, the editor pointers; what reaches the
// coordinates and what the input engine is given; one message per problem, not one per frame.
#include "engine/camera/CameraSystem.h"

#include "common/log/Log.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/Camera.h"
#include "engine/camera/WeightedCamera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "graphics/coordinates/Coordinates.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using world_testing::MakeObject;

// No test deletes the returned camera itself; each one hands it to an object as a component.
Camera* MakeCamera(float scale) {
    auto* camera = new Camera();
    camera->setScale(scale);
    return camera;
}

// The world point the view is centred on, read back from the world-to-camera matrix.
Vector3 ViewCentre(const Coordinates& coordinates) {
    // Without rotation or scale the last column holds the negated camera position: a view centred
    // on x = 120 has -120 in (0, 3).
    const Matrix4x4 toCamera = coordinates.GetWorldToCamera();
    return {-toCamera(0, 3), -toCamera(1, 3), -toCamera(2, 3)};
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa". The part must not be empty, or every position would count.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class CameraSystemTest : public world_testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The editor pointers are process-wide; one left over from elsewhere would change which
        // view is chosen.
        RemoveEditorCamera();
        system.Initialize();
        // A 16:9 window: the height of a view is its scale x 1080 / 1920, so 1280 gives 720 and 16
        // gives 9.
        coordinates.SetScreenToOpenGL(1920, 1080);
        logFile = scratch.Path() / "camera.log";
        Log::SetOutputFile(logFile.string());
    }
    void TearDown() override {
        // The log lets go of the file before it is removed, since Windows refuses to delete an
        // open file.
        Log::Shutdown();
        fs::remove(logFile);
        // A test may have set these pointers to objects on its own stack, which are gone by now.
        RemoveEditorCamera();
        system.Shutdown();
        WorldTest::TearDown();
    }
    // Reads a scene without objects on the direct path, so that a scene is current.
    void SwitchInEmptyScene() {
        scratch.Write("Scenes/Empty.scene", "{\"Top Objects\": []}");
        AssetLoader::Instance().SetBasePath(scratch.Path().string());
        // The scene is first requested by name and then switched in by LoadNextScene; the current
        // scene is checked after both.
        SceneManager::LoadSceneByName("Empty");
        LoadNextScene();
        // A fatal failure returns from this helper only; the calling test runs on.
        ASSERT_TRUE(SceneManager::HasCurrentScene());
    }
    // Reads the file while the log is still in use, so it shows what has been written out up to
    // this call.
    std::string LogText() const {
        std::ifstream in(logFile);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    CameraSystem system;
    Coordinates coordinates;
    testsupport::ScratchFolder scratch;
    fs::path logFile;
};

TEST_F(CameraSystemTest, TheOneCameraGivesTheViewAndTheInputItsPlace) {
    Camera* camera = MakeCamera(1280.0f);
    GameObject* holder = MakeObject("holder", {100.0f, 0.0f, 0.0f});
    auto* owner = new GameObject("camera", holder, false);
    // The link is made from both sides: the child got its parent in the constructor, the parent
    // gets its child here. The camera then stands at 100 + 20 = 120 globally but at 20 locally,
    // which tells the two results below apart.
    holder->SetChild(owner);
    owner->components.GetComponent<Transform>()->SetPosition({20.0f, 30.0f, 0.0f});
    owner->AddComponent(camera);

    const auto [scale, place] = system.OnUpdate(coordinates, true);
    EXPECT_EQ(scale, 1280.0f);
    EXPECT_EQ(place, (std::pair<float, float>{20.0f, 30.0f})) << "the local position goes to the input";
    EXPECT_FLOAT_EQ(camera->getScaleY(), 720.0f) << "scale x window height / width";
    const Vector3 centre = ViewCentre(coordinates);
    EXPECT_FLOAT_EQ(centre.x, 120.0f) << "the view sits at the global position";
    EXPECT_FLOAT_EQ(centre.y, 30.0f);
    // The visible width is the scale whatever the window size: 1280 world units across two device units.
    EXPECT_FLOAT_EQ(coordinates.GetCameraToOpenGL()(0, 0), 2.0f / 1280.0f);
    // The height follows from the computed 720, so both axes have the same units per pixel.
    EXPECT_FLOAT_EQ(coordinates.GetCameraToOpenGL()(1, 1), 2.0f / 720.0f);
    EXPECT_EQ(system.GetActive(), camera);
}

TEST_F(CameraSystemTest, NoCameraOrSeveralGiveNoViewAndOneMessageEach) {
    // The answer for "no view": scale 0 and place (0, 0).
    const std::pair<float, std::pair<float, float>> none{0.0f, {0.0f, 0.0f}};
    EXPECT_EQ(system.GetActive(), nullptr);
    // Three frames in a row, so a message written per frame would be counted three times.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(system.OnUpdate(coordinates, true), none);
    }
    EXPECT_EQ(CountOf(LogText(), "No camera component"), 0u)
        << "the frames before the first scene are normal";
    SwitchInEmptyScene();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(system.OnUpdate(coordinates, true), none);
    }
    // The two cameras differ in scale and place, so taking either by mistake would show in the
    // result or in the view's centre.
    MakeObject("first", {5.0f, 0.0f, 0.0f}, MakeCamera(10.0f));
    GameObject* second = MakeObject("second", {9.0f, 0.0f, 0.0f}, MakeCamera(20.0f));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(system.OnUpdate(coordinates, true), none);
    }
    EXPECT_EQ(ViewCentre(coordinates), Vector3{}) << "the view is not touched";
    second->components.GetComponent<Camera>()->setScale(20.0f);
    // Destroy only marks the object; the scrubber's update frees it, and with it the second camera
    // leaves the system.
    GameObject::Destroy(second);
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(system.OnUpdate(coordinates, true).first, 10.0f) << "one camera again";

    const std::string text = LogText();
    // Both loops without a camera are covered by this one count: none from the three frames before
    // the scene, one from the three after it.
    EXPECT_EQ(CountOf(text, "No camera component in Camera System!"), 1u) << text;
    EXPECT_EQ(CountOf(text, "Too many camera components in the Camera System!"), 1u) << text;
    EXPECT_NE(text.find("CameraSystem - FATAL"), std::string::npos) << text;
}

TEST_F(CameraSystemTest, EditorPointersChooseTheView) {
    // Half the view is 8 wide, so weight 0.5 makes a dead zone of 4. The target at 50 is far
    // outside it from x = 1, and it has to move, because a target standing still is not caught up
    // with horizontally.
    auto* follower = new WeightedCamera(0.5f, 0.5f, true);
    follower->setScale(16.0f);
    auto* walking = new Physics();
    walking->SetVelocity({1.0f, 0.0f, 0.0f});
    GameObject* target = MakeObject("target", {50.0f, 0.0f, 0.0f}, walking);
    follower->SetObject(target);
    GameObject* game = MakeObject("game camera", {1.0f, 2.0f, 0.0f}, follower, new Physics());
    Transform editorPlace;
    editorPlace.SetPosition({-7.0f, 4.0f, 0.0f});
    Camera editorCamera;
    editorCamera.setScale(64.0f);

    struct Case {
        const char* name;
        Transform* transform;
        Camera* camera;
        float scale;
        std::pair<float, float> place;
    };
    // The editor view needs both pointers; with either one missing the game camera at (1, 2) with
    // scale 16 is used.
    const Case cases[] = {
        {"editor view", &editorPlace, &editorCamera, 64.0f, {-7.0f, 4.0f}},
        {"only the editor transform", &editorPlace, nullptr, 16.0f, {1.0f, 2.0f}},
        {"only the editor camera", nullptr, &editorCamera, 16.0f, {1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetEditorCamera(c.transform, c.camera);
        // Cleared before each case, so the 9 checked below must come from this update, even when
        // the editor's view is shown.
        follower->setScaleY(0.0f);
        game->components.GetComponent<Transform>()->SetPosition({1.0f, 2.0f, 0.0f});
        const auto [scale, place] = system.OnUpdate(coordinates, false);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(place, c.place);
        EXPECT_FLOAT_EQ(follower->getScaleY(), 9.0f) << "the game camera's height follows the window";
        const bool editor = c.transform != nullptr && c.camera != nullptr;
        EXPECT_EQ(game->components.GetComponent<Physics>()->GetVelocity().x != 0.0f, !editor)
            << "the weighted camera follows its target only in the game view";
        // The body starts the next case at rest; otherwise an old catch-up velocity could pass for
        // a new one.
        game->components.GetComponent<Physics>()->SetVelocity({});
        const Vector3 centre = ViewCentre(coordinates);
        EXPECT_FLOAT_EQ(centre.x, editor ? -7.0f : 1.0f);
    }
    // With a second camera, one editor pointer picks the first camera.
    MakeObject("spare", {}, MakeCamera(3.0f));
    // Now two game cameras exist: 16 is the one that joined first, 3 would be the spare.
    SetEditorCamera(&editorPlace, nullptr);
    EXPECT_EQ(system.OnUpdate(coordinates, false).first, 16.0f);
    RemoveEditorCamera();
    EXPECT_EQ(system.OnUpdate(coordinates, false).first, 0.0f) << "two cameras and no editor: no view";
}

TEST_F(CameraSystemTest, ACameraWithoutTransformIsReportedOnce) {
    GameObject* owner = MakeObject("bare", {}, MakeCamera(10.0f));
    Transform* transform = owner->components.GetComponent<Transform>();
    // Remove takes the transform out without deleting it. The test holds the pointer and gives it
    // back at the end, so the object is complete again when it is freed.
    owner->components.Remove(transform);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(system.OnUpdate(coordinates, true).first, 0.0f);
    }
    owner->components.Add(transform);
    EXPECT_EQ(CountOf(LogText(), "has no Transform"), 1u) << LogText();
}

TEST_F(CameraSystemTest, OnlyCamerasJoinAndADestroyedSystemLeavesTheRegister) {
    Physics body;
    // Add accepts any component but keeps cameras only; the body must not show up in the list.
    system.Add(&body);
    EXPECT_TRUE(system.Cameras().empty());
    {
        // Goes out of scope without a call to Shutdown, so its destructor alone has to take it off
        // the register.
        CameraSystem shortLived;
        shortLived.Initialize();
    }
    // Registering a camera now must not reach the destroyed system.
    Camera* camera = MakeCamera(1.0f);
    MakeObject("camera", {}, camera);
    EXPECT_EQ(system.Cameras(), (std::vector<Camera*>{camera}));
}

} // namespace
