#include "engine/sprite/SpriteSystem.h"

#include "common/log/Log.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/sprite/Sprite.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/render/Colors.h"
#include "graphics/renderer/Renderer.h"

#include <algorithm>

namespace {
constexpr std::size_t kInitialCapacity = 50;
} // namespace

void SpriteSystem::Initialize() {
    debugDraw = true;
    if (sprites.capacity() < kInitialCapacity) {
        sprites.reserve(kInitialCapacity);
    }
    ComponentRegister::Instance().AddSystem(this, Sprite::GetType());
}

void SpriteSystem::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this, Sprite::GetType());
}

void SpriteSystem::Add(Component* component) {
    // A system registered for a wrong type (or a caller passing anything) must not make a non-sprite drawn.
    Sprite* sprite = dynamic_cast<Sprite*>(component);
    if (sprite == nullptr) {
        Log("SpriteSystem")
            .Error("a component that is not a sprite was handed to the sprite system; ignored");
        return;
    }
    sprites.push_back(sprite);
}

void SpriteSystem::Remove(Component* component) {
    // Compared as components: the pointer may be of any type and need not have been added.
    auto found = std::find_if(sprites.begin(), sprites.end(), [component](Sprite* sprite) {
        return static_cast<Component*>(sprite) == component;
    });
    if (found != sprites.end()) {
        sprites.erase(found);
    }
}

void SpriteSystem::OnUpdate(float /*dt*/) {}

void SpriteSystem::FinishRender() {
    Sprite::EndRenderPass();
}

void SpriteSystem::Render(Renderer& renderer) {
    DebugDraw gizmo;
    if (debugDraw) {
        gizmo.Enable();
    } else {
        gizmo.Disable();
    }
    // The gizmo draws nothing unless both switches are on; then its matrix and colour need not be set.
    const bool gizmos = debugDraw && DebugDraw::globalShouldDraw;
    Sprite::StartRenderPass();
    for (Sprite* sprite : sprites) {
        if (!sprite->DoDraw()) {
            continue;
        }
        const Matrix4x4& transform = sprite->PrepareForRenderPass();
        if (gizmos) {
            gizmo.SetTransform(transform);
            const eTransformType type = sprite->GetTransformType();
            gizmo.SetTransformType(type);
            if (type == TRANSFORM_WORLD) {
                gizmo.SetColor(Colors::Cyan());
            } else if (type == TRANSFORM_SCREEN) {
                gizmo.SetColor(Colors::Magenta());
            }
        }
        renderer.Draw(sprite);
        if (gizmos) {
            gizmo.DrawGizmo();
        }
    }
}
