/*
 * Cycles the light colour and the skin of the object it sits on, using one index into two parallel
 * tables. Either component may be absent; the other still changes. Without an object, nothing
 * advances.
 */
#include "game/scenechange/YselLoading.h"

#include "engine/lighting/LightingComp.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "graphics/math/Vector3.h"

#include <array>
#include <string>

namespace {

constexpr float kColourSeconds = 0.7f;
constexpr std::array<Vector3, 3> kLightColours{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
const std::array<std::string, 3> kSkins{"Ysel_Pink", "Ysel_Green", "Ysel_Blue"};

} // namespace

void YselLoading::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "YselLoading");
}

Component* YselLoading::Clone() const {
    return new YselLoading();
}

void YselLoading::OnUpdate(float dt) {
    if (gameObject == nullptr) {
        return;
    }
    auto* skeleton = gameObject->components.GetComponent<SpineAnimation>();
    if (!started) {
        if (skeleton != nullptr) {
            skeleton->SetAnimation("jog", true);
        }
        // Set even when no skeleton was found, so the animation is tried only once.
        started = true;
    }
    if (timer > 0.0f) {
        timer -= dt;
        return;
    }
    // The timer starts at 0, so the first update already steps from row 0 to row 1; row 2 wraps to
    // 0.
    count = count == 2 ? 0 : count + 1;
    if (auto* light = gameObject->components.GetComponent<LightingComp>(); light != nullptr) {
        const Vector3& colour = kLightColours[count];
        light->SetColor(colour.x, colour.y, colour.z);
    }
    if (skeleton != nullptr) {
        skeleton->SetSkin(kSkins[count]);
    }
    timer = kColourSeconds;
}
