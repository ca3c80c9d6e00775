/*
 * Tests one script condition against the running game and words what was found when it does not
 * hold. FailedCondition asks the scene manager, the gameplay data and the menus afresh on each
 * call and keeps nothing between calls. Position conditions go through Position, colour conditions
 * through ShareNear, which works on the frame the caller passes in. That frame matters only to a
 * Sees condition, so the caller has to capture one just for those.
 */
#include "app/playthrough/PlayConditions.h"

#include "engine/menus/JournalMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/objects/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "game/state/GameplayData.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The limit is inclusive: for a wanted channel value of 200, 160 to 240 match.
constexpr int kNearness = 40;

// The numbers match those ReadCondition stores for the same names, and -1, no charge, falls to the
// default.
const char* ChargeName(int type) {
    switch (type) {
    case 0:
        return "pink";
    case 1:
        return "blue";
    case 2:
        return "green";
    default:
        return "none";
    }
}

std::string Number(double value) {
    char text[32];
    // snprintf cuts the text to fit the buffer, terminator included, so a huge value is shortened
    // rather than written past the end.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The player's position, false without a player in the current scene.
bool PlayerPosition(double& x, double& y) {
    if (!SceneManager::HasCurrentScene()) {
        return false;
    }
    GameObject* player = SceneManager::FindObject("Ysel");
    Transform* transform = player != nullptr ? player->components.GetComponent<Transform>() : nullptr;
    if (transform == nullptr) {
        return false;
    }
    const Vector3 position = transform->LocalPosition();
    x = position.x;
    y = position.y;
    return true;
}

std::string Position(const PlayCondition& condition) {
    using Kind = PlayCondition::Kind;
    double x = 0;
    double y = 0;
    // Without a player all four comparisons fail, so an until simply goes on waiting for one to
    // appear.
    if (!PlayerPosition(x, y)) {
        return "no object named Ysel in the scene";
    }
    const double value = condition.kind == Kind::XAbove || condition.kind == Kind::XBelow ? x : y;
    const bool above = condition.kind == Kind::XAbove || condition.kind == Kind::YAbove;
    // Both comparisons are strict: a player at exactly x 100 meets neither x>100 nor x<100.
    const bool holds = above ? value > condition.number : value < condition.number;
    return holds ? "" : "Ysel at x " + Number(x) + ", y " + Number(y);
}

} // namespace

double ShareNear(const FramePixels& frame, int red, int green, int blue) {
    if (frame.Empty()) {
        return 0.0;
    }
    std::size_t near = 0;
    for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3) {
        // A pixel counts only when all three channels are near.
        near += std::abs(frame.rgb[i] - red) <= kNearness &&
                        std::abs(frame.rgb[i + 1] - green) <= kNearness &&
                        std::abs(frame.rgb[i + 2] - blue) <= kNearness
                    ? 1
                    : 0;
    }
    // Converting before the division keeps the fraction: 30 of 120 pixels give 0.25, not 0.
    return static_cast<double>(near) / static_cast<double>(frame.rgb.size() / 3);
}

std::string FailedCondition(const PlayCondition& condition, const FramePixels& frame) {
    using Kind = PlayCondition::Kind;
    int type = -1;
    const bool charged = GameplayData::LanternCharged(type);
    switch (condition.kind) {
    case Kind::Scene: {
        // Without a scene the name is empty, which cannot match, since the parser refuses an empty
        // "scene=".
        const std::string scene = SceneManager::HasCurrentScene() ? SceneManager::GetCurrentSceneName() : "";
        return scene == condition.text ? "" : "the scene is \"" + scene + "\"";
    }
    case Kind::XAbove:
    case Kind::XBelow:
    case Kind::YAbove:
    case Kind::YBelow:
        return Position(condition);
    case Kind::Charge: {
        // type is used only when the lantern is charged. Otherwise -1 stands in, the number stored
        // for charge=none, so one comparison covers all four words.
        const int held = charged ? type : -1;
        return held == static_cast<int>(condition.number) ? ""
                                                          : std::string("the charge is ") + ChargeName(held);
    }
    case Kind::Lit:
        return GameplayData::LanternOn() ? "" : "the lantern is dark";
    case Kind::Unlit:
        return GameplayData::LanternOn() ? "the lantern is lit" : "";
    case Kind::Dead:
        return GameplayData::YselDeath() ? "" : "Ysel is alive";
    case Kind::Alive:
        return GameplayData::YselDeath() ? "Ysel is dead" : "";
    case Kind::Sample:
        return SamplesMenu::IsCollected(static_cast<int>(condition.number)) ? ""
                                                                            : "the sample is not collected";
    case Kind::Pages:
        return JournalMenu::JournalMax() >= condition.number
                   ? ""
                   : std::to_string(JournalMenu::JournalMax()) + " pages are readable";
    case Kind::Sees: {
        const double share = ShareNear(frame, condition.red, condition.green, condition.blue);
        return share >= condition.number ? ""
                                         : "the colour covers " + Number(share * 100.0) + " % of the frame";
    }
    }
    // Each enumerator returns in its own case; a kind added without a case ends up here and fails.
    return "unknown condition";
}
