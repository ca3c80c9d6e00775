/*
 * Keeps the list of registered cameras and, once per frame, turns one of them into the
 * world-to-camera transform of the given Coordinates. Initialize registers the system for both
 * camera types, after which Add and Remove maintain the list. OnUpdate chooses between the
 * editor's view, the game camera and no view at all. The editor pointers are process-wide and
 * shared by all instances of the system, and they must stay valid until RemoveEditorCamera or
 * another SetEditorCamera replaces them.
 */
#include "engine/camera/CameraSystem.h"

#include "engine/camera/Camera.h"
#include "engine/camera/WeightedCamera.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "graphics/coordinates/Coordinates.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/render/Colors.h"

#include <algorithm>

namespace {

constexpr std::size_t kInitialCapacity = 1;
// The result when no view was set; a caller can tell it by its scale of 0.
const std::pair<float, std::pair<float, float>> kNoView{0.0f, {0.0f, 0.0f}};

Transform*& EditorTransform() {
    static Transform* transform = nullptr;
    return transform;
}

Camera*& EditorCamera() {
    static Camera* camera = nullptr;
    return camera;
}

Transform* TransformOf(const Camera& camera) {
    return camera.gameObject == nullptr ? nullptr : camera.gameObject->components.GetComponent<Transform>();
}

} // namespace

CameraSystem::CameraSystem() : log("CameraSystem") {}

CameraSystem::~CameraSystem() {
    ComponentRegister::Instance().RemoveSystem(this);
}

void CameraSystem::Initialize() {
    if (cameras.capacity() < kInitialCapacity) {
        cameras.reserve(kInitialCapacity);
    }
    // There is one registration per camera type, and Shutdown has to undo both.
    ComponentRegister::Instance().AddSystem(this, Camera::GetType());
    ComponentRegister::Instance().AddSystem(this, WeightedCamera::GetType());
}

void CameraSystem::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this, Camera::GetType());
    ComponentRegister::Instance().RemoveSystem(this, WeightedCamera::GetType());
}

void CameraSystem::Add(Component* component) {
    // A component that is not a camera is ignored.
    if (auto* camera = dynamic_cast<Camera*>(component)) {
        cameras.push_back(camera);
    }
}

void CameraSystem::Remove(Component* component) {
    auto found = std::find_if(cameras.begin(), cameras.end(), [component](Camera* camera) {
        // Only addresses are compared, so the component is not read. Erasing keeps the order of
        // the rest, so when the front camera goes the next oldest becomes the active one.
        return static_cast<Component*>(camera) == component;
    });
    if (found != cameras.end()) {
        cameras.erase(found);
    }
}

Camera* CameraSystem::GetActive() const {
    return cameras.empty() ? nullptr : cameras.front();
}

std::pair<float, std::pair<float, float>> CameraSystem::OnUpdate(Coordinates& coordinates,
                                                                 bool /*fullscreen*/) {
    const bool editorTransform = EditorTransform() != nullptr;
    const bool editorCamera = EditorCamera() != nullptr;
    // Both pointers are needed because the view takes its position and rotation from the transform
    // and its scale from the camera. The number of game cameras does not matter on this path.
    if (editorTransform && editorCamera) {
        return EditorView(coordinates);
    }
    if (cameras.empty()) {
        // Before the first scene is switched in a scene without a camera is the normal state, not a fault.
        if (!SceneManager::HasCurrentScene()) {
            return kNoView;
        }
        Report(Problem::NoCamera, "No camera component in Camera System!");
        return kNoView;
    }
    if (cameras.size() > 1 && !editorTransform && !editorCamera) {
        Report(Problem::TooMany, "Too many camera components in the Camera System!");
        return kNoView;
    }
    // Reached with one camera, or with several while just one editor pointer is set; then the one
    // added first is used.
    return GameView(coordinates, *cameras.front());
}

std::pair<float, std::pair<float, float>> CameraSystem::GameView(Coordinates& coordinates, Camera& camera) {
    // Update runs before the transform is read because it may move the camera's object, as
    // WeightedCamera does; the view then shows the new position in the same frame.
    camera.Update(coordinates.GetAspectRatio());
    Transform* transform = TransformOf(camera);
    if (transform == nullptr) {
        Report(Problem::NoTransform, "The camera's object has no Transform; the view is not updated");
        return kNoView;
    }
    // A good frame clears the memory of the last problem, so the same problem is written again if
    // it comes back.
    reported = Problem::None;
    coordinates.SetWorldToCamera(transform->GlobalRotation(), transform->GlobalPosition(), camera.getScale());
    // The view is built from the global position, but the caller receives the local one; the two
    // differ when the camera's object has a moved parent.
    const Vector3 position = transform->LocalPosition();
    return {camera.getScale(), {position.x, position.y}};
}

std::pair<float, std::pair<float, float>> CameraSystem::EditorView(Coordinates& coordinates) {
    reported = Problem::None;
    Transform& editor = *EditorTransform();
    const float editorScale = EditorCamera()->getScale();
    coordinates.SetWorldToCamera(editor.GlobalRotation(), editor.GlobalPosition(), editorScale);
    if (!cameras.empty()) {
        Camera& game = *cameras.front();
        // The game camera's Update is not called here, so none of its following logic runs; only
        // the vertical scale is refreshed for the outline. A scale of 20 with an aspect of 0.5
        // gives 10.
        game.setScaleY(game.getScale() * coordinates.GetAspectRatio());
        if (Transform* transform = TransformOf(game)) {
            const float halfWidth = game.getScale() / 2.0f;
            const float halfHeight = game.getScaleY() / 2.0f;
            DebugDraw outline;
            outline.Enable();
            outline.SetColor(Colors::Yellow());
            outline.SetTransform(Matrix4x4::CreateFullTransform(transform->LocalPosition(), Vector3{},
                                                                Vector3{halfWidth, halfHeight, 1.0f}));
            outline.DrawRect(halfWidth, halfHeight);
        }
    }
    const Vector3 position = editor.LocalPosition();
    return {editorScale, {position.x, position.y}};
}

void CameraSystem::Report(Problem problem, const char* message) {
    // Only the latest problem is remembered: NoCamera on ten frames in a row writes one message,
    // while a change from NoCamera to TooMany writes a second one.
    if (reported == problem) {
        return;
    }
    reported = problem;
    log.Fatal(message);
}

void SetEditorCamera(Transform* transform, Camera* camera) {
    EditorTransform() = transform;
    EditorCamera() = camera;
}

void RemoveEditorCamera() {
    EditorTransform() = nullptr;
    EditorCamera() = nullptr;
}
