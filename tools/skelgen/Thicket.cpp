// A large skeleton for measuring the runtime, not for the game: six IK legs, six long tendrils bound to
// chains of nine bones, a body mesh and leaves; 82 bones, 40 slots. Every bone is keyed in its walk so a
// frame costs what a busy character costs.
#include "tools/skelgen/Skeletons.h"

#include <cmath>

namespace {

// The spacing written into the rig suits these counts: legs 40 apart run from x -100 to 100, and
// tendrils 24 degrees apart from 30 to 150, both symmetric about x = 0.
constexpr int kLegs = 6;
constexpr int kTendrils = 6;
constexpr int kTendrilBones = 9;
constexpr float kSegment = 22.0f;

// Gives "tendril2" without a part and "tendril2_3" with one. Bones, slots and timelines find each
// other by these strings, so both sides of a link must pass the same arguments.
std::string Name(const char* kind, int index, int part = -1) {
    std::string name = std::string(kind) + std::to_string(index);
    return part < 0 ? name : name + "_" + std::to_string(part);
}

void Limb(Rig& rig, const std::string& slot, const std::string& image, float height, float x0, float y0,
          float x1, float y1) {
    // The two ends must differ, because the length divides below.
    const float length = std::hypot(x1 - x0, y1 - y0);
    const float dx = (x1 - x0) / length;
    const float dy = (y1 - y0) / length;
    // The centre lies 45% of the image height along the bone, so the top reaches 5% above the
    // joint. A limb pointing straight down, (0, -1), gets 0 degrees and one pointing along +x gets
    // 90.
    rig.Region("default", slot, image, image, x0 + dx * height * 0.45f, y0 + dy * height * 0.45f,
               std::atan2(dx, -dy) * 57.29577951308232f);
}

struct Joint {
    float x, y, angle;
};

// Joint `index` of a tendril (0 at the body); tendrils fan out straight from the body.
Joint TendrilJoint(int tendril, int index) {
    // `index` may equal kTendrilBones, which gives the free end of the last bone: for tendril 0
    // that is 198 out at 30 degrees, about (171.5, 249). The returned angle is in radians.
    const float angle = (30.0f + 24.0f * static_cast<float>(tendril)) / 57.29577951308232f;
    const float reach = kSegment * static_cast<float>(index);
    return {std::cos(angle) * reach, 150.0f + std::sin(angle) * reach, angle};
}

} // namespace

std::vector<PartImage> ThicketImages() {
    std::vector<PartImage> images = parts::Ysel();
    // The returned list is a temporary that lives until the loop ends, so its images can be moved
    // out instead of copied.
    for (PartImage& image : parts::CurtainPlant()) {
        images.push_back(std::move(image));
    }
    for (PartImage& image : parts::LanternPlant()) {
        if (image.name == "leaf") {
            images.push_back(std::move(image));
        }
    }
    return images;
}

namespace rigs {

void Thicket(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("body", "root", 0, 100, 0, 150);
    rig.Bone("head", "body", 0, 150, 0, 190);
    for (int l = 0; l < kLegs; ++l) {
        const float x = -100.0f + 40.0f * static_cast<float>(l);
        rig.Bone(Name("thigh", l), "body", x * 0.5f, 100, x * 0.75f, 56);
        rig.Bone(Name("shin", l), Name("thigh", l), x * 0.75f, 56, x, 12);
        // The target hangs from the root and the foot from the target, so movement of the body
        // leaves the feet in place and IK bends thigh and shin to reach them.
        rig.Bone(Name("target", l), "root", x, 12, x, 12);
        rig.Bone(Name("foot", l), Name("target", l), x, 12, x + 18, 12);
        rig.Ik(Name("leg", l), Name("thigh", l), Name("shin", l), Name("target", l), l % 2 == 0);
    }
    for (int t = 0; t < kTendrils; ++t) {
        for (int b = 0; b < kTendrilBones; ++b) {
            const Joint from = TendrilJoint(t, b);
            const Joint to = TendrilJoint(t, b + 1);
            // Each bone ends exactly where the next begins, and its parent is the bone before it,
            // so a turn near the body carries the rest of the tendril along.
            rig.Bone(Name("tendril", t, b), b == 0 ? "body" : Name("tendril", t, b - 1), from.x, from.y, to.x,
                     to.y);
        }
    }
    rig.Bone("glow", "head", 0, 196, 0, 196);

    for (int t = 0; t < kTendrils; ++t) {
        rig.Slot(Name("tendril", t), Name("tendril", t, 0), "vine");
        rig.Slot(Name("leaf", t), Name("tendril", t, kTendrilBones - 1), "leaf");
        // Integer division picks bone 4, whose start is also where the middle leaf is placed
        // below.
        rig.Slot(Name("midleaf", t), Name("tendril", t, kTendrilBones / 2), "leaf", "d0e0d8ff");
    }
    for (int l = 0; l < kLegs; ++l) {
        rig.Slot(Name("thigh", l), Name("thigh", l), "thigh");
        rig.Slot(Name("shin", l), Name("shin", l), "shin");
        rig.Slot(Name("foot", l), Name("foot", l), "foot");
    }
    rig.Slot("body", "body", "torso");
    rig.Slot("head", "head", "head");
    rig.Slot("lantern", "body", "lantern");
    rig.Slot("glow", "glow", "glow", "ffffff80", "additive");

    for (int t = 0; t < kTendrils; ++t) {
        // The vine image is laid along the chain's first bone and bound along its length to all nine.
        std::vector<std::string> chain;
        for (int b = 0; b < kTendrilBones; ++b) {
            chain.push_back(Name("tendril", t, b));
        }
        const float angle = 30.0f + 24.0f * static_cast<float>(t);
        const float length = kSegment * kTendrilBones;
        const float rad = angle / 57.29577951308232f;
        // The mesh is centred halfway along the tendril. Its image runs downwards at 0 degrees,
        // hence the extra 90: tendril 0 turns by 120, which points the bottom at 30 degrees.
        rig.StripMesh("default", Name("tendril", t), "vine", "vine", std::cos(rad) * length * 0.5f,
                      150.0f + std::sin(rad) * length * 0.5f, angle + 90.0f, 18, true, [chain](float along) {
                          // `along` runs from the image top (at the body) to its bottom (the tip).
                          const float position = along * static_cast<float>(chain.size());
                          // At `along` = 1 the position is 9, one past the last index, so it is
                          // clamped to bone 8.
                          const int bone =
                              std::min(static_cast<int>(position), static_cast<int>(chain.size()) - 1);
                          const float t = position - static_cast<float>(bone);
                          std::vector<std::pair<std::string, float>> w;
                          // The two weights add up to 1: at `along` = 0.1 the position is 0.9,
                          // giving 0.6 to bone 0 and 0.4 to bone 1. The last bone has no successor
                          // and keeps full weight.
                          if (bone + 1 < static_cast<int>(chain.size()) && t > 0.5f) {
                              w = {{chain[bone], 1.5f - t}, {chain[bone + 1], t - 0.5f}};
                          } else {
                              w = {{chain[bone], 1.0f}};
                          }
                          return w;
                      });
        const Joint tip = TendrilJoint(t, kTendrilBones);
        const Joint middle = TendrilJoint(t, kTendrilBones / 2);
        const float tipAngle = tip.angle * 57.29577951308232f;
        const float x = tip.x;
        const float y = tip.y;
        rig.Region("default", Name("leaf", t), "leaf", "leaf", x, y, tipAngle);
        rig.Region("default", Name("midleaf", t), "leaf", "leaf", middle.x, middle.y, angle - 40.0f);
    }
    for (int l = 0; l < kLegs; ++l) {
        const float x = -100.0f + 40.0f * static_cast<float>(l);
        // These end points repeat the thigh and shin bone coordinates above; change both together
        // or the images leave their bones.
        Limb(rig, Name("thigh", l), "thigh", 54, x * 0.5f, 100, x * 0.75f, 56);
        Limb(rig, Name("shin", l), "shin", 50, x * 0.75f, 56, x, 12);
        rig.Region("default", Name("foot", l), "foot", "foot", x + 6, 7);
    }
    // The top follows the body alone and the bottom edge is shared equally with the root, so the
    // lower end moves only half as far as the body.
    rig.StripMesh("default", "body", "torso", "torso", 0, 128, 0, 4, true, [](float along) {
        return std::vector<std::pair<std::string, float>>{{"body", 1.0f - along * 0.5f},
                                                          {"root", along * 0.5f}};
    });
    rig.Region("default", "head", "head", "head", 4, 196);
    rig.Region("default", "glow", "glow", "glow", 0, 196);
    rig.Region("default", "lantern", "lantern", "lantern", 0, 120);

    AnimationBuilder walk = rig.Animation("walk");
    for (int l = 0; l < kLegs; ++l) {
        // Alternate legs share the same stride half a cycle apart.
        const bool even = l % 2 == 0;
        if (even) {
            // The linear key covers the planted half: the foot slides from 16 to -16 in 0.5 s at
            // constant speed, then lifts to 18 on its way back. Equal first and last keys close
            // the loop.
            walk.Translate(Name("target", l),
                           {{0, 16, 0, Curve::Linear()}, {0.5f, -16, 0}, {0.75f, 0, 18}, {1, 16, 0}});
        } else {
            walk.Translate(Name("target", l),
                           {{0, -16, 0}, {0.25f, 0, 18}, {0.5f, 16, 0, Curve::Linear()}, {1, -16, 0}});
        }
        walk.Rotate(Name("target", l), Wave(1.0f, 12.0f, even ? 0.0f : 0.5f, 4));
    }
    for (int t = 0; t < kTendrils; ++t) {
        for (int b = 0; b < kTendrilBones; ++b) {
            // Amplitude grows from 3 degrees at the body to 11 at the tip, and each tendril starts
            // a tenth of a cycle after its neighbour in phase, so they do not sway in unison.
            walk.Rotate(Name("tendril", t, b),
                        Wave(1.0f, 3.0f + static_cast<float>(b), 0.1f * static_cast<float>(t)));
        }
    }
    // Two bobs per cycle, one for each set of legs, lowest at 0 and 0.5 when the sets swap between
    // planted and lifted.
    walk.Translate("body", {{0, 0, -4}, {0.25f, 0, 2}, {0.5f, 0, -4}, {0.75f, 0, 2}, {1.0f, 0, -4}});
    walk.Rotate("head", Wave(1.0f, 4.0f, 0.0f, 4));
    walk.SlotColor("glow", {{0, "ffffff80"}, {0.5f, "ffffffff"}, {1.0f, "ffffff80"}});
}

} // namespace rigs
