/*
 * Keeps the lights handed to it through Add and Remove and, on each update, turns the active ones
 * into records in the renderer's light list. It holds plain pointers, so a light must be removed
 * before it is destroyed. OnUpdate only appends; emptying the list is left to the renderer.
 */
#include "engine/lighting/LightEngine.h"

#include "common/log/ReportBadData.h"
#include "engine/lighting/LightingComp.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "graphics/renderer/Lightinfo.h"
#include "graphics/renderer/Renderer.h"

#include <algorithm>

void LightEngine::Initialize() {
    ComponentRegister::Instance().AddSystem(this, LightingComp::GetType());
}

// Withdraws from the register, so a shut-down engine leaves no pointer to its light engine behind.
void LightEngine::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this);
}

void LightEngine::Add(Component* component) {
    if (auto* light = dynamic_cast<LightingComp*>(component)) {
        lights.push_back(light);
    }
}

void LightEngine::Remove(Component* component) {
    auto found = std::find_if(lights.begin(), lights.end(), [component](LightingComp* light) {
        // Compares addresses as Component pointers, so the argument needs no dynamic_cast and a
        // component that is not a light simply finds no match.
        return static_cast<Component*>(light) == component;
    });
    if (found != lights.end()) {
        // Must come before the erase below, after which `found` no longer refers to this light.
        // Dropping the entry also lets a later light at the same address be reported.
        std::erase(reportedWithoutTransform, *found);
        lights.erase(found);
    }
}

void LightEngine::OnUpdate(float dt) {
    if (renderer == nullptr) {
        return;
    }
    std::vector<Lightinfo>& records = renderer->GetLight();
    for (LightingComp* light : lights) {
        if (!light->GetActive()) {
            continue;
        }
        light->Update(dt);
        // Asked again so that a light switched off during its Update adds no record.
        if (!light->GetActive()) {
            continue;
        }
        Lightinfo record;
        if (!light->GetFinalPos(record.x, record.y)) {
            if (std::find(reportedWithoutTransform.begin(), reportedWithoutTransform.end(), light) ==
                reportedWithoutTransform.end()) {
                reportedWithoutTransform.push_back(light);
                const std::string owner =
                    light->gameObject == nullptr ? "(no object)" : light->gameObject->Name();
                ReportBadData("LightEngine", "",
                              "light of \"" + owner + "\" has no Transform to stand on; it is not drawn");
            }
            continue;
        }
        record.radius = light->GetRadius();
        record.intensity = light->GetIntesity();
        light->GetColor(record.red, record.green, record.blue);
        records.push_back(record);
    }
}
