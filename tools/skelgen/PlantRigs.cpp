// The plants: stems and vines are meshes bound to chains of bones, so turning the bones bends the picture.
#include "tools/skelgen/Skeletons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees = 57.29577951308232f;
using Influences = std::vector<std::pair<std::string, float>>;

// Weights for a point at height y on a chain of bones whose joints are at `joints` (top to bottom, one more
// than bones): the bone the point lies on, blended with its neighbour within `blend` pixels of a joint.
Influences ChainWeights(const std::vector<std::string>& bones, const std::vector<float>& joints, float y,
                        float blend) {
    // Joints descend, so the walk goes down the chain until the point is no longer below the end
    // of the current bone. A point exactly on a joint stays with the bone above it, and points
    // beyond either end of the chain fall to the first or last bone. `joints` must hold one entry
    // more than `bones`, because the last bone still reads joints[bone + 1].
    Influences w;
    std::size_t bone = 0;
    while (bone + 1 < bones.size() && y < joints[bone + 1]) {
        ++bone;
    }
    // The outermost two joints are read but never change a weight: bone 0 skips the upper blend
    // and the last bone skips the lower one.
    const float upper = joints[bone];     // the joint nearer the start of the bone
    const float lower = joints[bone + 1]; // the joint nearer its end
    if (bone > 0 && std::abs(y - upper) < blend) {
        // The weight is 0.5 on the joint and reaches 1 at `blend` pixels from it, and the branch
        // below mirrors this, so weights run smoothly across the joint. With a joint at 100 and a
        // blend of 12, y = 94 gives t = 0.5 + 0.5 * 6 / 12 = 0.75 for the lower bone and 0.25 for
        // the upper; y = 106 gives the reverse. Bones should be longer than twice `blend`, since
        // the upper joint wins where both zones overlap.
        const float t = 0.5f + 0.5f * (upper - y) / blend;
        w = {{bones[bone - 1], 1.0f - t}, {bones[bone], t}};
    } else if (bone + 1 < bones.size() && std::abs(y - lower) < blend) {
        const float t = 0.5f + 0.5f * (y - lower) / blend;
        w = {{bones[bone], t}, {bones[bone + 1], 1.0f - t}};
    } else {
        w = {{bones[bone], 1.0f}};
    }
    // Near the edge of the blend zone a neighbour's share can be almost zero. Such entries are
    // dropped so the mesh does not carry influences that round to nothing; the rest is not
    // rescaled, as at most 0.0001 is lost.
    Influences kept;
    for (const auto& entry : w) {
        if (entry.second > 0.0001f) {
            kept.push_back(entry);
        }
    }
    return kept;
}

// A leaf image laid along the bone from (x0, y0) to (x1, y1), its base at the joint.
void LeafAlong(Rig& rig, const std::string& slot, const std::string& image, float width, float x0, float y0,
               float x1, float y1) {
    // Only the direction of the segment is used, not its length, but the two points must differ or
    // the division has no meaning.
    const float length = std::hypot(x1 - x0, y1 - y0);
    const float dx = (x1 - x0) / length;
    const float dy = (y1 - y0) / length;
    // Region wants the centre of the picture, so it is moved half of `width` along the direction;
    // `width` has to match the image for the base to sit on the joint. From (6, 2) towards (58,
    // 12) with a width of 60, the centre lands near (35.5, 7.7) at about 10.9 degrees. Callers
    // pass the same end points as the bone, so the picture's rotation relative to the bone comes
    // out near zero.
    rig.Region("default", slot, image, image, x0 + dx * width * 0.5f, y0 + dy * width * 0.5f,
               std::atan2(dy, dx) * kDegrees);
}

} // namespace

namespace rigs {

// All positions are in one shared space with y pointing up, and Rig turns them into values
// relative to the parent bone. The order of calls matters: a parent before its children, a bone
// before its slot, and a slot before its pictures, since each step looks up the earlier one and
// throws if it is absent.
void LanternPlant(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("stem1", "root", 0, 0, 3, 50);
    rig.Bone("stem2", "stem1", 3, 50, 6, 100);
    rig.Bone("stem3", "stem2", 6, 100, 3, 140);
    rig.Bone("bulb", "stem3", 3, 140, 1, 178);
    rig.Bone("leaf_left", "stem1", 2, 36, -44, 52);
    rig.Bone("leaf_right", "stem2", 5, 68, 50, 84);
    rig.Bone("leaf_top", "stem3", 6, 112, 34, 126);
    // Slots are drawn in the order they are added, so the two lower leaves lie behind the stem,
    // while the top leaf, the bulb and the glow lie in front of it.
    rig.Slot("leaf_left", "leaf_left", "leaf");
    rig.Slot("leaf_right", "leaf_right", "leaf");
    rig.Slot("stem", "stem1", "stem");
    rig.Slot("leaf_top", "leaf_top", "leaf", "e0f0e8ff");
    rig.Slot("bulb", "bulb", "bulb");
    rig.Slot("glow", "bulb", "glow", "ffffffb0", "additive");
    LeafAlong(rig, "leaf_left", "leaf", 52, 2, 36, -44, 52);
    LeafAlong(rig, "leaf_right", "leaf", 52, 5, 68, 50, 84);
    LeafAlong(rig, "leaf_top", "leaf", 52, 6, 112, 34, 126);
    // Listed from the top down, because ChainWeights expects descending joints and StripMesh
    // measures `along` from the top of the picture.
    const std::vector<std::string> chain = {"stem3", "stem2", "stem1"};
    // The height 147 - 150 * along runs from 147 to -3, whose middle is the cy of 72; a stem
    // picture of another height needs both changed. For example, along = 0.3 gives y = 102, 2
    // above the joint at 100, so stem3 gets about 0.58 and stem2 about 0.42.
    rig.StripMesh("default", "stem", "stem", "stem", 4, 72, 0, 10, true, [chain](float along) {
        return ChainWeights(chain, {150.0f, 100.0f, 50.0f, -10.0f}, 147.0f - 150.0f * along, 12.0f);
    });
    rig.Region("default", "bulb", "bulb", "bulb", 1, 176);
    // This tint belongs to the picture, while the slot has its own colour that the animations
    // change. The two multiply, so the keys below can fade the glow without repeating its tint.
    rig.Region("default", "glow", "glow", "glow", 1, 178, 0, "fff6d8ff");

    AnimationBuilder idle = rig.Animation("idle");
    idle.Rotate("stem1", Wave(3.0f, 1.5f, 0.0f));
    idle.Rotate("stem2", Wave(3.0f, 2.0f, 0.1f));
    idle.Rotate("stem3", Wave(3.0f, 2.5f, 0.2f));
    idle.Rotate("bulb", Wave(3.0f, 3.0f, 0.3f));
    idle.Rotate("leaf_left", Wave(3.0f, 4.0f, 0.4f));
    idle.Rotate("leaf_right", Wave(3.0f, 4.0f, 0.6f));
    idle.Rotate("leaf_top", Wave(3.0f, 5.0f, 0.5f));
    // Only the last two digits, the alpha, change. The first and last keys are equal so the loop
    // closes without a jump.
    idle.SlotColor("glow", {{0, "ffffffb0"}, {1.5f, "ffffff60"}, {3.0f, "ffffffb0"}});

    // Drawing the light out of the lantern: the bulb swells in pulses, the leaves tremble, the glow flares.
    AnimationBuilder succ = rig.Animation("lantern_succ");
    // The bulb's bone points up, so x stretches its height and y its width: 1.14, 0.9 is taller
    // and narrower.
    succ.Scale("bulb",
               {{0, 1, 1}, {0.2f, 1.14f, 0.9f}, {0.4f, 0.94f, 1.08f}, {0.6f, 1.14f, 0.9f}, {0.8f, 1, 1}});
    // These start and end on the same nonzero angle, so the stem stays leaning for the whole loop
    // instead of returning to rest. Negative angles turn clockwise, which tips the upright stem to
    // the right.
    succ.Rotate("stem2", {{0, -3}, {0.4f, -5}, {0.8f, -3}});
    succ.Rotate("stem3", {{0, -4}, {0.4f, -7}, {0.8f, -4}});
    succ.Rotate("leaf_left", Wave(0.8f, 12.0f, 0.0f));
    succ.Rotate("leaf_right", Wave(0.8f, 12.0f, 0.5f));
    succ.Rotate("leaf_top", Wave(0.8f, 14.0f, 0.25f));
    succ.SlotColor(
        "glow",
        {{0, "ffffffff"}, {0.2f, "ffffff50"}, {0.4f, "ffffffff"}, {0.6f, "ffffff50"}, {0.8f, "ffffffff"}});
}

// The pad's own bone has no length and so an angle of 0, while pad_left points left at 180 degrees
// and pad_right points right at 0. A rotation of the same sign therefore moves the two rims in
// opposite directions, and mirrored motion needs opposite signs throughout the animations.
void PlatformPlant(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("pad", "root", 0, 0, 0, 0);
    rig.Bone("pad_left", "pad", 0, 0, -110, 0);
    rig.Bone("pad_right", "pad", 0, 0, 110, 0);
    rig.Bone("leaf_left", "pad", -16, -16, -70, -34);
    rig.Bone("leaf_right", "pad", 16, -16, 72, -30);
    rig.Slot("leaf_left", "leaf_left", "leaf");
    rig.Slot("leaf_right", "leaf_right", "leaf");
    rig.Slot("pad", "pad", "pad");
    LeafAlong(rig, "leaf_left", "leaf", 64, -16, -16, -70, -34);
    LeafAlong(rig, "leaf_right", "leaf", 64, 16, -16, 72, -30);
    rig.StripMesh("default", "pad", "pad", "pad", 0, 0, 0, 8, false, [](float along) {
        // The middle rides on the pad, the rims on the edge bones.
        const float edge = std::abs(along - 0.5f) * 2.0f;
        // `edge` is 0 in the middle and 1 at either rim, so the two weights add up to 1. At along
        // = 0.25 it is 0.5, which splits the point evenly between pad and pad_left. The two tests
        // leave out a bone whose weight would be zero, so the middle and the rims have a single
        // influence.
        Influences w;
        if (edge < 1.0f) {
            w.emplace_back("pad", 1.0f - edge);
        }
        if (edge > 0.0f) {
            w.emplace_back(along < 0.5f ? "pad_left" : "pad_right", edge);
        }
        return w;
    });

    AnimationBuilder idle = rig.Animation("idle");
    idle.Rotate("pad_left", Wave(2.5f, 2.0f, 0.0f, 4));
    idle.Rotate("pad_right", Wave(2.5f, -2.0f, 0.0f, 4));
    idle.Rotate("leaf_left", Wave(2.5f, 4.0f, 0.25f, 4));
    idle.Rotate("leaf_right", Wave(2.5f, -4.0f, 0.25f, 4));
    // The rims and leaves are children of pad, so this carries the whole plant down by 2 and back.
    idle.Translate("pad", {{0, 0, 0}, {1.25f, 0, -2}, {2.5f, 0, 0}});

    // Rising: the rims lift and the leaves beat like fins.
    AnimationBuilder grow = rig.Animation("grow");
    // A negative turn of the left rim lifts it because its bone points left: at -11 degrees its
    // end, 110 from the centre, rises by about 21 pixels.
    grow.Rotate("pad_left", {{0, -6}, {0.4f, -11}, {0.8f, -6}});
    grow.Rotate("pad_right", {{0, 6}, {0.4f, 11}, {0.8f, 6}});
    grow.Rotate("leaf_left", Wave(0.8f, 16.0f, 0.0f));
    grow.Rotate("leaf_right", Wave(0.8f, -16.0f, 0.0f));
    grow.Scale("pad", {{0, 1, 1}, {0.4f, 1.04f, 0.94f}, {0.8f, 1, 1}});

    // Sinking: the rims droop and the leaves hang.
    AnimationBuilder shrink = rig.Animation("shrink");
    shrink.Rotate("pad_left", {{0, 6}, {0.4f, 10}, {0.8f, 6}});
    shrink.Rotate("pad_right", {{0, -6}, {0.4f, -10}, {0.8f, -6}});
    shrink.Rotate("leaf_left", {{0, 18}, {0.4f, 24}, {0.8f, 18}});
    shrink.Rotate("leaf_right", {{0, -18}, {0.4f, -24}, {0.8f, -18}});
    shrink.Scale("pad", {{0, 1, 1}, {0.4f, 0.98f, 1.03f}, {0.8f, 1, 1}});
}

// The grow and shrink keys fall on the same times as those of PlatformPlant, 0, 0.4 and 0.8, so
// the two rigs keep step when played together. Change the timing in both.
void PlatformPlantRoots(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("mound", "root", 0, 0, 0, 0);
    rig.Bone("sprout_left", "mound", -8, 8, -40, 28);
    rig.Bone("sprout_right", "mound", 8, 8, 40, 30);
    rig.Slot("sprout_left", "sprout_left", "sprout");
    rig.Slot("sprout_right", "sprout_right", "sprout");
    rig.Slot("roots", "mound", "roots");
    LeafAlong(rig, "sprout_left", "sprout", 44, -8, 8, -40, 28);
    LeafAlong(rig, "sprout_right", "sprout", 44, 8, 8, 40, 30);
    rig.Region("default", "roots", "roots", "roots", 0, -20);

    AnimationBuilder idle = rig.Animation("idle");
    idle.Rotate("sprout_left", Wave(2.0f, 5.0f, 0.0f, 4));
    idle.Rotate("sprout_right", Wave(2.0f, -5.0f, 0.3f, 4));
    AnimationBuilder grow = rig.Animation("grow");
    // Opposite signs again mirror the pair: in grow both sprouts turn towards upright, in shrink
    // both flatten outwards.
    grow.Rotate("sprout_left", {{0, -10}, {0.4f, -24}, {0.8f, -10}});
    grow.Rotate("sprout_right", {{0, 10}, {0.4f, 24}, {0.8f, 10}});
    // The mound's bone has no length and so is not turned; here x is the width and y the height,
    // unlike on the bones that point up. Its child sprouts are scaled with it.
    grow.Scale("mound", {{0, 1, 1}, {0.4f, 1.05f, 1.08f}, {0.8f, 1, 1}});
    AnimationBuilder shrink = rig.Animation("shrink");
    shrink.Rotate("sprout_left", {{0, 14}, {0.4f, 22}, {0.8f, 14}});
    shrink.Rotate("sprout_right", {{0, -14}, {0.4f, -22}, {0.8f, -14}});
    shrink.Scale("mound", {{0, 1, 1}, {0.4f, 1.02f, 0.95f}, {0.8f, 1, 1}});
}

namespace {

// These counts are tied to tables below. Raising kVineBones also needs more angles in CurlAngle,
// where missing ones would be 0, and a longer joint list in CurtainPlant, which ChainWeights would
// otherwise read past its end. Raising kVines needs more entries in kVineX.
constexpr int kVines = 4;
constexpr int kVineBones = 4;
constexpr float kVineX[kVines] = {-45.0f, -15.0f, 15.0f, 45.0f};

// Both numbers count from 0, bone 0 being the one at the branch, so "vine2_3" is the tip of the
// third vine. Creation, binding and animation all get their names here and so cannot drift apart.
std::string VineBone(int vine, int bone) {
    return "vine" + std::to_string(vine) + "_" + std::to_string(bone);
}

// How far each bone of a vine turns when it is fully curled: more towards the tip, so the vine rolls up in a
// spiral towards the branch. Vines left of the middle roll to the left.
float CurlAngle(int vine, int bone) {
    // Each bone's turn adds to those of the bones above it, so a curled tip has turned 25 + 55 +
    // 75 + 95 = 250 degrees in all. The vines hang down, where a positive turn swings the end to
    // the right, hence the minus sign for the left ones.
    const float angles[kVineBones] = {25.0f, 55.0f, 75.0f, 95.0f};
    return kVineX[vine] < 0.0f ? -angles[bone] : angles[bone];
}

} // namespace

void CurtainPlant(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("branch", "root", 0, 0, 0, 0);
    for (int v = 0; v < kVines; ++v) {
        for (int b = 0; b < kVineBones; ++b) {
            // Bone b starts where bone b - 1 ends: -6, -56, -106 and -156, with the tip ending at
            // -206. Parents are created first because the inner loop runs from the branch down.
            const float top = -6.0f - 50.0f * static_cast<float>(b);
            rig.Bone(VineBone(v, b), b == 0 ? "branch" : VineBone(v, b - 1), kVineX[v], top, kVineX[v],
                     top - 50.0f);
        }
    }
    // The vine slots are added before the branch slot, so the branch is drawn over their upper
    // ends. Odd vines get a slightly darker tint.
    for (int v = 0; v < kVines; ++v) {
        const std::string slot = "vine" + std::to_string(v);
        rig.Slot(slot, VineBone(v, 0), "vine", v % 2 == 0 ? "ffffffff" : "e4eee8ff");
        std::vector<std::string> chain;
        for (int b = 0; b < kVineBones; ++b) {
            chain.push_back(VineBone(v, b));
        }
        // The height runs from -6 to -206 around the centre of -106, matching the bones. At along
        // = 0.25 the point is at -56, right on the first inner joint, and is shared equally by
        // bones 0 and 1.
        rig.StripMesh("default", slot, "vine", "vine", kVineX[v], -106, 0, 12, true, [chain](float along) {
            return ChainWeights(chain, {10.0f, -56.0f, -106.0f, -156.0f, -220.0f}, -6.0f - 200.0f * along,
                                10.0f);
        });
    }
    rig.Slot("branch", "branch", "branch");
    rig.Region("default", "branch", "branch", "branch", 0, 2);

    AnimationBuilder still = rig.Animation("uncurled_idle");
    AnimationBuilder curl = rig.Animation("curl");
    AnimationBuilder curled = rig.Animation("curled_idle");
    AnimationBuilder uncurl = rig.Animation("uncurl");
    for (int v = 0; v < kVines; ++v) {
        const float phase = 0.23f * static_cast<float>(v);
        for (int b = 0; b < kVineBones; ++b) {
            const std::string bone = VineBone(v, b);
            // Sway grows down the vine: 1.5, 2.7, 3.9 and 5.1 for bones 0 to 3.
            const float sway = 1.5f + 1.2f * static_cast<float>(b);
            const float full = CurlAngle(v, b);
            // Tip bones start later so the roll travels up the vine.
            const float start = 0.06f * static_cast<float>(kVineBones - 1 - b);
            still.Rotate(bone, Wave(3.0f, sway, phase + 0.08f * static_cast<float>(b)));
            // `start` is 0 for the tip and 0.18 for bone 0, so the tip begins to turn first. Each
            // bone goes 8% past its final angle before settling; the tip of a right-hand vine
            // reaches 102.6 and comes back to 95.
            curl.Rotate(bone, {{0, 0}, {start, 0}, {0.6f, full * 1.08f}, {0.8f, full}});
            curled.Rotate(bone, Wave(2.0f, 2.0f, phase, 4, full));
            // Begins at the angle where curl ends, so the clips join without a jump. The tip drops
            // to 60% of its curl at 0.2 and bone 0 only at 0.38, then all swing slightly past
            // straight before resting at 0.
            uncurl.Rotate(bone, {{0, full}, {0.2f + start, full * 0.6f}, {0.6f, -full * 0.08f}, {0.8f, 0}});
            // Bone 0 keeps its length so that the vine stays the same at the branch. The others
            // shorten to 0.88 along their x axis, which tightens the roll; curl ends on that
            // value, curled holds it with two equal keys, and uncurl starts from it.
            if (b > 0) {
                curl.Scale(bone, {{0, 1, 1}, {0.6f, 0.85f, 1}, {0.8f, 0.88f, 1}});
                curled.Scale(bone, {{0, 0.88f, 1}, {2.0f, 0.88f, 1}});
                uncurl.Scale(bone, {{0, 0.88f, 1}, {0.6f, 1.02f, 1}, {0.8f, 1, 1}});
            }
        }
    }
}

void BouncePlant(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("stalk1", "root", 0, 0, 0, 24);
    rig.Bone("stalk2", "stalk1", 0, 24, 0, 48);
    rig.Bone("cap", "stalk2", 0, 48, 0, 80);
    rig.Slot("stalk", "stalk1", "stalk");
    rig.Slot("cap", "cap", "cap");
    const std::vector<std::string> chain = {"stalk2", "stalk1"};
    // The height runs from 50 to -2 around the centre of 24. Four segments put rows at 50, 37, 24,
    // 11 and -2: the middle one lies on the joint and is shared half and half, the others are 13
    // away, outside the blend of 10, and follow one bone.
    rig.StripMesh("default", "stalk", "stalk", "stalk", 0, 24, 0, 4, true, [chain](float along) {
        return ChainWeights(chain, {60.0f, 24.0f, -10.0f}, 50.0f - 52.0f * along, 10.0f);
    });
    // Shared by the mesh and the deform below, which relies on the vertex count it gives.
    constexpr int capSegments = 6;
    // Without a weight function the vertices are bound to the slot's bone alone, as plain x, y
    // pairs. The deform keys depend on this, since their length is taken from the same count.
    rig.StripMesh("default", "cap", "cap", "cap", 0, 76, 0, capSegments, false, nullptr);

    AnimationBuilder idle = rig.Animation("idle");
    idle.Scale("cap", {{0, 1, 1}, {1.0f, 0.97f, 1.03f}, {2.0f, 1, 1}});
    idle.Rotate("stalk2", Wave(2.0f, 2.0f, 0.0f, 4));

    // Squash under the weight, then spring up past the rest height and settle. The cap's crown is pressed
    // flat by moving its top edge, not just by scaling.
    AnimationBuilder bounce = rig.Animation("bounce");
    // The stalk and the cap point up, so their x scale is the height and their y scale the width.
    bounce.Scale(
        "stalk1",
        {{0, 1, 1}, {0.1f, 0.7f, 1.15f}, {0.22f, 1.35f, 0.85f}, {0.35f, 0.92f, 1.05f}, {0.6f, 1, 1}});
    // The cap also inherits the stalk's scale, so the factors multiply: at 0.1 its height is 0.7 *
    // 0.85, about 0.6 of the rest height, and at 0.22 it is 1.35 * 1.12, about 1.5.
    bounce.Scale(
        "cap", {{0, 1, 1}, {0.1f, 0.85f, 1.15f}, {0.22f, 1.12f, 0.9f}, {0.35f, 0.97f, 1.03f}, {0.6f, 1, 1}});
    // Has to come after the cap's StripMesh, which stores the data it measures. Six segments make
    // 14 vertices, so 28 floats.
    const int floats = rig.MeshFloatCount("default", "cap", "cap");
    auto crown = [&](float dy) {
        // The top edge holds the first capSegments + 1 vertices; the rest stay.
        std::vector<float> deltas(static_cast<std::size_t>(floats), 0.0f);
        for (int i = 0; i <= capSegments; ++i) {
            const float t = static_cast<float>(i) / capSegments;
            deltas[static_cast<std::size_t>(2 * i + 1)] = dy * std::sin(3.14159265f * t);
        }
        return deltas;
    };
    // An empty list stands for the undeformed shape, so the first and last keys return the cap to
    // rest. Deform appends keys as they come, so these calls must stay in time order.
    bounce.Deform("default", "cap", "cap", 0, 0, {}, Curve::EaseInOut());
    bounce.Deform("default", "cap", "cap", 0.1f, 0, crown(-12), Curve::EaseInOut());
    bounce.Deform("default", "cap", "cap", 0.22f, 0, crown(6), Curve::EaseInOut());
    bounce.Deform("default", "cap", "cap", 0.4f, 0, {}, Curve::EaseInOut());
}

void BouncePlantBase(Rig& rig) {
    rig.Bone("root", "", 0, 0, 0, 0);
    rig.Bone("leaf_left", "root", -6, 2, -58, 12);
    rig.Bone("leaf_right", "root", 6, 2, 58, 12);
    rig.Slot("leaf_left", "leaf_left", "leaf");
    rig.Slot("leaf_right", "leaf_right", "leaf");
    rig.Slot("tuft", "root", "tuft");
    LeafAlong(rig, "leaf_left", "leaf", 60, -6, 2, -58, 12);
    LeafAlong(rig, "leaf_right", "leaf", 60, 6, 2, 58, 12);
    rig.Region("default", "tuft", "tuft", "tuft", 0, 12);

    AnimationBuilder idle = rig.Animation("idle");
    idle.Rotate("leaf_left", Wave(2.0f, 3.0f, 0.0f, 4));
    idle.Rotate("leaf_right", Wave(2.0f, -3.0f, 0.0f, 4));
    AnimationBuilder bounce = rig.Animation("bounce");
    // The signs mirror the pair: both leaves dip at 0.1, fly up at 0.25, dip a little at 0.4 and
    // come to rest at 0.6, when BouncePlant's bounce also ends.
    bounce.Rotate("leaf_left", {{0, 0}, {0.1f, 15}, {0.25f, -20}, {0.4f, 6}, {0.6f, 0}});
    bounce.Rotate("leaf_right", {{0, 0}, {0.1f, -15}, {0.25f, 20}, {0.4f, -6}, {0.6f, 0}});
    // Scaling the root takes the leaves and the tuft with it. The root is not turned, so 1.1, 0.8
    // means wider and lower.
    bounce.Scale("root", {{0, 1, 1}, {0.1f, 1.1f, 0.8f}, {0.25f, 0.95f, 1.1f}, {0.6f, 1, 1}});
}

} // namespace rigs
