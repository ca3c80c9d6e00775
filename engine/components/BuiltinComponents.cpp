/*
 * Holds one constant table that ties each built-in component's scene-file name to its type, a
 * function that creates one and an optional release rule. Callers either walk the whole table or
 * look up one entry by name, and both ways read the same static storage. Only the ScriptController
 * and Sprite rows carry a release rule; the others leave it null.
 */
#include "engine/components/BuiltinComponents.h"

#include "engine/camera/Camera.h"
#include "engine/camera/WeightedCamera.h"
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/lighting/LightingComp.h"
#include "engine/menus/MenuHandler.h"
#include "engine/objects/GameObjectID.h"
#include "engine/parallax/Parallax.h"
#include "engine/particles/Emitter.h"
#include "engine/physics/Physics.h"
#include "engine/scripts/ScriptController.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Text.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"

#include <algorithm>
#include <vector>

namespace {

// Gives every default-constructible type the same plain function signature, so its address fits
// the build field. Each call allocates a new object and hands back the raw pointer.
template <class T> Component* BuildDefault() {
    return new T();
}

// A type built by its default constructor. A type without one writes its line out, its builder a lambda.
template <class T> BuiltinComponent Entry(std::string_view name, ReleaseRule release = nullptr) {
    return {name, T::GetType(), &BuildDefault<T>, release};
}

} // namespace

// The table is filled on the first call and never changed afterwards, so spans and entry pointers
// into it stay valid while the program runs. The lambdas capture nothing, which is what lets them
// convert to plain function pointers.
std::span<const BuiltinComponent> BuiltinComponents() {
    // One line per type, sorted by name.
    static const std::vector<BuiltinComponent> table = {
        Entry<Camera>("Camera"),
        {"ColliderBox", ColliderBox::GetType(), []() -> Component* { return new ColliderBox(1, 1, 0); },
         nullptr},
        {"ColliderCircle", ColliderCircle::GetType(), []() -> Component* { return new ColliderCircle(1); },
         nullptr},
        Entry<Emitter>("Emitter"),
        {"GameObjectID", GameObjectID::GetType(),
         []() -> Component* { return new GameObjectID("Untitled", NoType, -1); }, nullptr},
        Entry<LightingComp>("LightingComp"),
        {"MenuHandler", MenuHandler::GetType(), []() -> Component* { return new MenuHandler("", false); },
         nullptr},
        {"Parallax", Parallax::GetType(), []() -> Component* { return new Parallax(0.0f, 0.0f); }, nullptr},
        Entry<Physics>("Physics"),
        Entry<ScriptController>("ScriptController", &ScriptController::ReleaseAtScrubber),
        Entry<SpineAnimation>("SpineAnimation"),
        Entry<Sprite>("Sprite", &Sprite::ReleaseAtScrubber),
        Entry<Text>("Text"),
        Entry<Transform>("Transform"),
        Entry<UI_Transform>("UI_Transform"),
        {"WeightedCamera", WeightedCamera::GetType(),
         []() -> Component* { return new WeightedCamera(0.5f, 0.5f, false); }, nullptr},
    };
    return table;
}

// A linear scan with an exact comparison: "Transform" matches, "class Transform" gives null, so a
// prefix has to be removed before the call.
const BuiltinComponent* FindBuiltinComponent(std::string_view name) {
    const std::span<const BuiltinComponent> table = BuiltinComponents();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const BuiltinComponent& entry) { return entry.name == name; });
    return found == table.end() ? nullptr : &*found;
}
