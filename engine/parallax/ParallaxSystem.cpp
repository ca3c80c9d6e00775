/*
 * Keeps a list of parallax layers, steps them in OnUpdate and then, if asked, runs a hook over
 * them. Initialize and Shutdown must use the same type key with the component register. The hook
 * and its request flag are file-wide, so the static setters need no instance and all instances
 * share them.
 */
#include "engine/parallax/ParallaxSystem.h"

#include "engine/parallax/Parallax.h"
#include "engine/registry/ComponentRegister.h"

#include <algorithm>

namespace {
ParallaxSystem::LayerUpdateFunction layerUpdateFunction = nullptr;
bool runLayerUpdate = false;
} // namespace

void ParallaxSystem::Initialize() {
    ComponentRegister::Instance().AddSystem(this, Parallax::GetType());
}

void ParallaxSystem::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this, Parallax::GetType());
}

void ParallaxSystem::Add(Component* component) {
    if (auto* layer = dynamic_cast<Parallax*>(component)) {
        layers.push_back(layer);
    }
}

void ParallaxSystem::Remove(Component* component) {
    auto found = std::find_if(layers.begin(), layers.end(), [component](Parallax* layer) {
        return static_cast<Component*>(layer) == component;
    });
    if (found != layers.end()) {
        layers.erase(found);
    }
}

void ParallaxSystem::OnUpdate(float dt) {
    // By index with the size read afresh: an update may register or remove layers.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        layers[i]->Update(dt);
    }
    if (!runLayerUpdate) {
        return;
    }
    if (layerUpdateFunction != nullptr && !layers.empty()) {
        // The hook is tested again on each pass because it may clear itself through
        // SetLayerUpdateFunction.
        for (std::size_t i = 0; i < layers.size() && layerUpdateFunction != nullptr; ++i) {
            layerUpdateFunction(*layers[i]);
        }
    }
    // The request is spent even when no hook is set or no layer is listed, so it does not linger.
    runLayerUpdate = false;
}

void ParallaxSystem::RunLayerUpdate() {
    runLayerUpdate = true;
}

void ParallaxSystem::SetLayerUpdateFunction(LayerUpdateFunction function) {
    layerUpdateFunction = function;
}

void ParallaxSystem::ResetForTesting() {
    layerUpdateFunction = nullptr;
    runLayerUpdate = false;
    SetCamSpeed(Vector3());
}
