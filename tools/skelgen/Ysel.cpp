// The player character: a two-bone leg on each side held by IK so feet stay where the animation puts them,
// arms in two bones, a tunic mesh that bends between hip and chest, and a lantern that hangs plumb from the
// hand whatever the arm does. The skins colour the lantern; the version without a lantern has its own
// animation names.
#include "tools/skelgen/Skeletons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees = 57.29577951308232f;
const char* const kBack = "c4c4d4ff"; // limbs on the far side are drawn a little darker

// A limb image hung from the joint (x0, y0) along the bone towards (x1, y1), its top `inset` pixels above the
// joint so the rounded end covers it.
void Limb(Rig& rig, const std::string& slot, const std::string& image, float height, float x0, float y0,
          float x1, float y1, float inset) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    const float dx = (x1 - x0) / length;
    const float dy = (y1 - y0) / length;
    const float along = height * 0.5f - inset;
    rig.Region("default", slot, image, image, x0 + dx * along, y0 + dy * along,
               std::atan2(dx, -dy) * kDegrees);
}

void Body(Rig& rig, bool lantern) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("hip", "root", 0, 104, 0, 118);
    rig.Bone("torso", "hip", 0, 106, 3, 160);
    rig.Bone("head", "torso", 3, 160, 6, 196);
    rig.Bone("arm_back_upper", "torso", -3, 156, -5, 126);
    rig.Bone("arm_back_lower", "arm_back_upper", -5, 126, -3, 98);
    rig.Bone("arm_front_upper", "torso", 5, 156, 9, 126);
    if (lantern) {
        rig.Bone("arm_front_lower", "arm_front_upper", 9, 126, 22, 104);
        // Hangs plumb: the lantern keeps its own angle however the arm turns.
        rig.Bone("lantern", "arm_front_lower", 23, 101, 23, 80, "noRotationOrReflection");
    } else {
        rig.Bone("arm_front_lower", "arm_front_upper", 9, 126, 11, 98);
    }
    for (const char* side : {"front", "back"}) {
        const std::string s = side;
        const float x = s == "front" ? 4.0f : -4.0f;
        rig.Bone("thigh_" + s, "hip", x, 102, x + 2, 56);
        rig.Bone("shin_" + s, "thigh_" + s, x + 2, 56, x, 12);
        rig.Bone("foot_target_" + s, "root", x, 12, x, 12);
        rig.Bone("foot_" + s, "foot_target_" + s, x, 12, x + 18, 12);
        // Knees bend forward: the shin turns clockwise from the thigh.
        rig.Ik("leg_" + s, "thigh_" + s, "shin_" + s, "foot_target_" + s, false);
    }

    rig.Slot("arm_back_upper", "arm_back_upper", "upper_arm", kBack);
    rig.Slot("arm_back_lower", "arm_back_lower", "forearm", kBack);
    rig.Slot("thigh_back", "thigh_back", "thigh", kBack);
    rig.Slot("shin_back", "shin_back", "shin", kBack);
    rig.Slot("foot_back", "foot_back", "foot", kBack);
    rig.Slot("thigh_front", "thigh_front", "thigh");
    rig.Slot("shin_front", "shin_front", "shin");
    rig.Slot("foot_front", "foot_front", "foot");
    rig.Slot("torso", "torso", "torso");
    rig.Slot("head", "head", "head");
    rig.Slot("arm_front_upper", "arm_front_upper", "upper_arm");
    rig.Slot("arm_front_lower", "arm_front_lower", "forearm");

    Limb(rig, "arm_back_upper", "upper_arm", 36, -3, 156, -5, 126, 6);
    Limb(rig, "arm_back_lower", "forearm", 38, -5, 126, -3, 98, 5);
    Limb(rig, "arm_front_upper", "upper_arm", 36, 5, 156, 9, 126, 6);
    if (lantern) {
        Limb(rig, "arm_front_lower", "forearm", 38, 9, 126, 22, 104, 5);
    } else {
        Limb(rig, "arm_front_lower", "forearm", 38, 9, 126, 11, 98, 5);
    }
    for (const char* side : {"front", "back"}) {
        const std::string s = side;
        const float x = s == "front" ? 4.0f : -4.0f;
        Limb(rig, "thigh_" + s, "thigh", 54, x, 102, x + 2, 56, 9);
        Limb(rig, "shin_" + s, "shin", 50, x + 2, 56, x, 12, 4);
        rig.Region("default", "foot_" + s, "foot", "foot", x + 6, 7);
    }
    rig.Region("default", "head", "head", "head", 8, 196);
    rig.StripMesh("default", "torso", "torso", "torso", 2, 128, 0, 4, true, [](float along) {
        // The shoulders follow the chest, the hem the hip.
        const float hip = std::clamp((along - 0.2f) / 0.7f, 0.0f, 1.0f);
        std::vector<std::pair<std::string, float>> w;
        if (hip < 1.0f) {
            w.emplace_back("torso", 1.0f - hip);
        }
        if (hip > 0.0f) {
            w.emplace_back("hip", hip);
        }
        return w;
    });

    if (!lantern) {
        return;
    }
    rig.Slot("lantern", "lantern", "lantern");
    rig.Slot("glow", "lantern", "glow", "", "additive");
    const std::vector<std::pair<std::string, std::string>> colours = {{"Ysel_Pink", "ffb8dcff"},
                                                                      {"Ysel_Blue", "b0d4ffff"},
                                                                      {"Ysel_Green", "b8f2b0ff"},
                                                                      {"Ysel_Empty", "9c9caaff"}};
    rig.Region("default", "lantern", "lantern", "lantern", 23, 80, 0, "9c9caaff");
    for (const auto& [skin, colour] : colours) {
        rig.Region(skin, "lantern", "lantern", "lantern", 23, 80, 0, colour);
        if (skin != "Ysel_Empty") {
            rig.Region(skin, "glow", "glow", "glow", 23, 78, 0, colour.substr(0, 6) + "c0");
        }
    }
}

void Idle(Rig& rig, const std::string& name, bool lantern) {
    AnimationBuilder a = rig.Animation(name);
    a.Translate("hip", {{0, 0, 0}, {1.0f, 0, -3}, {2.0f, 0, 0}});
    a.Rotate("torso", {{0, 0}, {1.0f, 1.5f}, {2.0f, 0}});
    a.Rotate("head", {{0, 0}, {1.2f, -2.5f}, {2.0f, 0}});
    a.Rotate("arm_back_upper", {{0, 0}, {1.0f, 4}, {2.0f, 0}});
    a.Rotate("arm_front_upper", {{0, 0}, {1.1f, -3}, {2.0f, 0}});
    a.Rotate("arm_front_lower", {{0, 0}, {1.1f, 4}, {2.0f, 0}});
    if (lantern) {
        a.Rotate("lantern", {{0, 3}, {1.0f, -3}, {2.0f, 3}});
        a.SlotColor("glow", {{0, "ffffffff"}, {1.0f, "ffffffb0"}, {2.0f, "ffffffff"}});
    }
}

// A run cycle: each foot is planted for half the cycle, sliding back at a constant speed (so it holds still
// against the ground while the body moves forward), then lifts and swings forward.
void Jog(Rig& rig, const std::string& name, float period, float stride, bool lantern) {
    AnimationBuilder a = rig.Animation(name);
    const float h = period * 0.5f;
    const Curve planted = Curve::Linear();
    a.Translate("foot_target_front", {{0, stride, 0, planted},
                                      {h, -stride, 0},
                                      {h * 1.33f, -stride * 0.6f, 16},
                                      {h * 1.66f, stride * 0.45f, 22},
                                      {period, stride, 0}});
    a.Translate("foot_target_back", {{0, -stride, 0},
                                     {h * 0.33f, -stride * 0.6f, 16},
                                     {h * 0.66f, stride * 0.45f, 22},
                                     {h, stride, 0, planted},
                                     {period, -stride, 0}});
    a.Rotate("foot_target_front", {{0, 0}, {h, 0}, {h * 1.25f, -28}, {h * 1.7f, 12}, {period, 0}});
    a.Rotate("foot_target_back", {{0, 0}, {h * 0.25f, -28}, {h * 0.7f, 12}, {h, 0}, {period, 0}});
    // The hip bobs low enough at mid-stance for the straight leg to still reach its planted foot.
    a.Translate("hip", {{0, 0, -7}, {h * 0.5f, 0, -2}, {h, 0, -7}, {h * 1.5f, 0, -2}, {period, 0, -7}});
    a.Rotate("torso", {{0, -8}, {h * 0.5f, -5}, {h, -8}, {h * 1.5f, -5}, {period, -8}});
    a.Rotate("head", {{0, 5}, {h * 0.5f, 3}, {h, 5}, {h * 1.5f, 3}, {period, 5}});
    a.Rotate("arm_front_upper", {{0, -22}, {h, 22}, {period, -22}});
    a.Rotate("arm_front_lower", {{0, 10}, {h, 25}, {period, 10}});
    a.Rotate("arm_back_upper", {{0, 26}, {h, -26}, {period, 26}});
    a.Rotate("arm_back_lower", {{0, 25}, {h, 10}, {period, 25}});
    if (lantern) {
        a.Rotate("lantern", {{0, 10}, {h, -10}, {period, 10}});
    }
    a.Event(0, "footstep");
    a.Event(h, "footstep");
}

// Crouch first (the anticipation), then push off with arms thrown up, then tuck the legs in the air.
void Jump(Rig& rig, const std::string& name, bool lantern) {
    AnimationBuilder a = rig.Animation(name);
    a.Translate(
        "hip", {{0, 0, 0, Curve::EaseOut()}, {0.15f, 0, -22, Curve::EaseIn()}, {0.25f, 0, 12}, {0.8f, 0, 6}});
    a.Rotate("torso", {{0, 0}, {0.15f, -14}, {0.25f, 4}, {0.8f, -2}});
    a.Rotate("head", {{0, 0}, {0.15f, 8}, {0.25f, -4}, {0.8f, 2}});
    a.Rotate("arm_front_upper", {{0, 0}, {0.15f, -40}, {0.25f, 80}, {0.8f, 50}});
    a.Rotate("arm_front_lower", {{0, 0}, {0.15f, 10}, {0.25f, 20}, {0.8f, 35}});
    a.Rotate("arm_back_upper", {{0, 0}, {0.15f, -45}, {0.25f, 95}, {0.8f, 45}});
    a.Rotate("arm_back_lower", {{0, 0}, {0.15f, 10}, {0.25f, 15}, {0.8f, 40}});
    a.Translate("foot_target_front", {{0, 0, 0}, {0.2f, 0, 0}, {0.32f, -4, 30}, {0.8f, 2, 40}});
    a.Translate("foot_target_back", {{0, 0, 0}, {0.2f, 0, 0}, {0.32f, -14, 24}, {0.8f, -10, 34}});
    a.Rotate("foot_target_front", {{0, 0}, {0.2f, 0}, {0.32f, -35}, {0.8f, -20}});
    a.Rotate("foot_target_back", {{0, 0}, {0.2f, 0}, {0.32f, -40}, {0.8f, -25}});
    if (lantern) {
        a.Rotate("lantern", {{0, 0}, {0.15f, 12}, {0.3f, -25}, {0.55f, 15}, {0.8f, -5}});
    }
}

void Fall(Rig& rig, const std::string& name, bool lantern) {
    AnimationBuilder a = rig.Animation(name);
    a.Translate("hip", {{0, 0, 6}, {0.3f, 0, 8}, {0.6f, 0, 6}});
    a.Rotate("torso", {{0, -4}, {0.3f, -2}, {0.6f, -4}});
    a.Rotate("head", {{0, -8}, {0.3f, -6}, {0.6f, -8}});
    a.Rotate("arm_front_upper", rigs::Wave(0.6f, 10, 0, 4, 75));
    a.Rotate("arm_back_upper", rigs::Wave(0.6f, 10, 0.5f, 4, 100));
    a.Rotate("arm_front_lower", {{0, 20}, {0.3f, 30}, {0.6f, 20}});
    a.Translate("foot_target_front", {{0, 6, 24}, {0.3f, 8, 20}, {0.6f, 6, 24}});
    a.Translate("foot_target_back", {{0, -10, 18}, {0.3f, -12, 22}, {0.6f, -10, 18}});
    a.Rotate("foot_target_front", {{0, -30}, {0.3f, -20}, {0.6f, -30}});
    a.Rotate("foot_target_back", {{0, -35}, {0.3f, -25}, {0.6f, -35}});
    if (lantern) {
        a.Rotate("lantern", rigs::Wave(0.6f, 14, 0.25f, 4));
    }
}

void Land(Rig& rig, const std::string& name, bool lantern) {
    AnimationBuilder a = rig.Animation(name);
    a.Translate("hip", {{0, 0, 6, Curve::EaseIn()}, {0.08f, 0, -20}, {0.35f, 0, 0}});
    a.Translate("foot_target_front", {{0, 0, 14, Curve::EaseIn()}, {0.08f, 0, 0}, {0.35f, 0, 0}});
    a.Translate("foot_target_back", {{0, -6, 10, Curve::EaseIn()}, {0.08f, 0, 0}, {0.35f, 0, 0}});
    a.Rotate("torso", {{0, -2}, {0.08f, -12}, {0.35f, 0}});
    a.Rotate("head", {{0, 2}, {0.1f, 8}, {0.35f, 0}});
    a.Rotate("arm_front_upper", {{0, 60}, {0.1f, 30}, {0.35f, 0}});
    a.Rotate("arm_back_upper", {{0, 45}, {0.1f, -25}, {0.35f, 0}});
    if (lantern) {
        a.Rotate("lantern", {{0, -5}, {0.12f, 18}, {0.25f, -8}, {0.35f, 0}});
    }
}

void Lantern(Rig& rig) {
    // Holding the lantern out to the plant; the glass brightens and dims as it draws the light in.
    AnimationBuilder charge = rig.Animation("charge");
    charge.Rotate("arm_front_upper", {{0, 65}, {0.5f, 70}, {1.0f, 65}});
    charge.Rotate("arm_front_lower", {{0, 25}, {0.5f, 20}, {1.0f, 25}});
    charge.Rotate("torso", {{0, 5}, {0.5f, 7}, {1.0f, 5}});
    charge.Translate("hip", {{0, 0, -4}, {0.5f, 0, -5}, {1.0f, 0, -4}});
    charge.Rotate("lantern", rigs::Wave(1.0f, 4, 0, 8));
    charge.SlotColor("lantern", {{0, "d0d0d0ff"}, {0.5f, "ffffffff"}, {1.0f, "d0d0d0ff"}});

    // Letting the charge go: the lantern shakes and its glow flickers out.
    AnimationBuilder uncharge = rig.Animation("uncharge");
    uncharge.Rotate("arm_front_upper", {{0, 40}, {0.5f, 45}, {1.0f, 40}});
    uncharge.Rotate("torso", {{0, -6}, {0.5f, -4}, {1.0f, -6}});
    uncharge.Rotate("lantern", rigs::Wave(1.0f, 10, 0, 8));
    uncharge.SlotColor(
        "glow",
        {{0, "ffffffff"}, {0.25f, "ffffff40"}, {0.5f, "ffffffd0"}, {0.75f, "ffffff30"}, {1.0f, "ffffffff"}});
}

void Deaths(Rig& rig) {
    const std::vector<std::string> slots = {
        "arm_back_upper",  "arm_back_lower",  "thigh_back", "shin_back", "foot_back",
        "thigh_front",     "shin_front",      "foot_front", "torso",     "head",
        "arm_front_upper", "arm_front_lower", "lantern",    "glow"};
    // After a fall: the body crumples forward and fades.
    AnimationBuilder fall = rig.Animation("death02");
    fall.Translate("hip", {{0, 0, 0, Curve::EaseIn()}, {0.2f, 0, -30}, {0.7f, 0, -58}, {1.2f, 0, -58}});
    fall.Rotate("torso", {{0, 0}, {0.2f, -20}, {0.7f, -75}, {1.2f, -75}});
    fall.Rotate("head", {{0, 0}, {0.7f, -20}, {1.2f, -20}});
    fall.Rotate("arm_front_upper", {{0, 0}, {0.7f, 60}, {1.2f, 60}});
    fall.Rotate("arm_back_upper", {{0, 0}, {0.7f, 80}, {1.2f, 80}});
    fall.Attachment("glow", {{0.6f, ""}});
    // Caught by the brambles: thrown back, then down, drawn behind the lantern, and gone.
    AnimationBuilder caught = rig.Animation("death_02");
    caught.Rotate("torso", {{0, 0, Curve::EaseOut()}, {0.15f, 25}, {0.6f, -90}, {1.0f, -90}});
    caught.Rotate("head", {{0, 0}, {0.15f, 15}, {0.6f, -10}, {1.0f, -10}});
    caught.Translate("hip", {{0, 0, 0}, {0.15f, -6, 4}, {0.6f, -12, -50}, {1.0f, -12, -50}});
    caught.Scale("hip", {{0, 1, 1}, {0.6f, 0.85f, 1.1f}, {1.0f, 0.85f, 1.1f}});
    caught.Rotate("arm_front_upper", {{0, 0}, {0.15f, 130}, {0.6f, 40}, {1.0f, 40}});
    caught.Rotate("arm_back_upper", {{0, 0}, {0.15f, 120}, {0.6f, 60}, {1.0f, 60}});
    caught.DrawOrder(0.5f, {{"lantern", -6}, {"glow", -6}});
    for (const std::string& slot : slots) {
        fall.SlotColor(slot, {{0.7f, "ffffffff"}, {1.2f, "ffffff00"}});
        caught.SlotColor(slot, {{0.6f, "ffffffff"}, {1.0f, "ffffff00"}});
    }
}

// Launched by a bounce plant: stretched out, arms up, then tucking.
void Spring(Rig& rig) {
    AnimationBuilder a = rig.Animation("spring");
    a.Translate("hip", {{0, 0, -8, Curve::EaseOut()}, {0.1f, 0, 10}, {0.6f, 0, 6}});
    a.Scale("torso", {{0, 1, 1}, {0.1f, 1.08f, 0.95f}, {0.3f, 1, 1}}); // along the spine: a stretch
    a.Rotate("arm_front_upper", {{0, 40}, {0.1f, 125}, {0.6f, 70}});
    a.Rotate("arm_back_upper", {{0, 30}, {0.1f, 150}, {0.6f, 60}});
    a.Translate("foot_target_front", {{0, 0, 0}, {0.1f, -2, 6}, {0.6f, 0, 30}});
    a.Translate("foot_target_back", {{0, 0, 0}, {0.1f, -6, 4}, {0.6f, -8, 26}});
    a.Rotate("foot_target_front", {{0, 0}, {0.1f, -40}, {0.6f, -20}});
    a.Rotate("foot_target_back", {{0, 0}, {0.1f, -45}, {0.6f, -25}});
    a.Rotate("lantern", {{0, 0}, {0.15f, -30}, {0.4f, 20}, {0.6f, 0}});
}

} // namespace

namespace rigs {

void Ysel(Rig& rig) {
    Body(rig, true);
    rig.Event("footstep");
    Idle(rig, "idle", true);
    Jog(rig, "jog", 0.6f, 18.0f, true);
    Jump(rig, "jump", true);
    Fall(rig, "fall", true);
    Land(rig, "land", true);
    Lantern(rig);
    Deaths(rig);
    Spring(rig);
}

void YselNoLantern(Rig& rig) {
    Body(rig, false);
    rig.Event("footstep");
    Idle(rig, "Idle", false);
    Jog(rig, "Walk", 0.9f, 14.0f, false);
    Jump(rig, "Jump", false);
    Fall(rig, "Fall", false);
}

} // namespace rigs
