// Pose math checked against values worked out by hand: the bone world transform for each transform mode,
// and each constraint kind.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace spine_test;

namespace {

constexpr float kTolerance = 0.001f;

std::string skeletonJson(const std::string& bones, const std::string& rest = "") {
    return R"({"skeleton": {"spine": "3.6.32"}, "bones": [)" + bones + "]" + rest + "}";
}

struct Posed {
    DataPtr data;
    SkeletonPtr skeleton;
};

Posed pose(const std::string& json) {
    std::string error;
    Posed posed;
    posed.data = readJson(nullptr, json, &error);
    EXPECT_NE(posed.data, nullptr) << error;
    if (posed.data) {
        posed.skeleton.reset(spSkeleton_create(posed.data.get()));
        spSkeleton_updateWorldTransform(posed.skeleton.get());
    }
    return posed;
}

struct Matrix {
    float a, b, c, d, x, y;
};

void expectBone(const spBone* bone, const Matrix& m, const std::string& what) {
    ASSERT_NE(bone, nullptr) << what;
    EXPECT_NEAR(bone->a, m.a, kTolerance) << what << " a";
    EXPECT_NEAR(bone->b, m.b, kTolerance) << what << " b";
    EXPECT_NEAR(bone->c, m.c, kTolerance) << what << " c";
    EXPECT_NEAR(bone->d, m.d, kTolerance) << what << " d";
    EXPECT_NEAR(bone->worldX, m.x, kTolerance) << what << " x";
    EXPECT_NEAR(bone->worldY, m.y, kTolerance) << what << " y";
}

} // namespace

TEST(Pose, EachTransformModeInheritsWhatItShould) {
    // A parent turned 90 degrees and stretched 2x along its own x axis (world up), or mirrored; a child at
    // (10, 0) turned 30 degrees. Expected matrices worked out by hand from the inheritance rules.
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
    struct Case {
        const char* mode;
        const char* parent;
        Matrix expected;
    } const cases[] = {
        // Parent matrix [0 -1; 2 0]: the child's matrix is parent x local, its origin parent x (10, 0).
        {"normal", R"("rotation": 90, "scaleX": 2)", {-s30, -c30, 2 * c30, -2 * s30, 0, 20}},
        {"onlyTranslation", R"("rotation": 90, "scaleX": 2)", {c30, -s30, s30, c30, 0, 20}},
        // Scale kept, rotation not: 30 degrees in world, the parent's stretch applied along world y.
        {"noRotationOrReflection", R"("rotation": 90, "scaleX": 2)", {c30, -s30, 1, 2 * c30, 0, 20}},
        // Direction of the 30 degree axis through the parent (106.1 degrees in world), unit length.
        {"noScale", R"("rotation": 90, "scaleX": 2)", {-0.27735f, -0.96077f, 0.96077f, -0.27735f, 0, 20}},
        {"noScaleOrReflection",
         R"("rotation": 90, "scaleX": 2)",
         {-0.27735f, -0.96077f, 0.96077f, -0.27735f, 0, 20}},
        // A mirrored parent: noScale keeps the reflection, noScaleOrReflection drops it.
        {"noScale", R"("scaleX": -1)", {-c30, s30, s30, c30, -10, 0}},
        {"noScaleOrReflection", R"("scaleX": -1)", {-c30, -s30, s30, -c30, -10, 0}},
        {"normal", R"("scaleX": -1)", {-c30, s30, s30, c30, -10, 0}},
    };
    for (const Case& c : cases) {
        const std::string bones = std::string(R"({"name": "root", )") + c.parent + R"(},
            {"name": "child", "parent": "root", "x": 10, "rotation": 30, "transform": ")" +
                                  c.mode + R"("})";
        Posed posed = pose(skeletonJson(bones));
        ASSERT_NE(posed.skeleton, nullptr);
        expectBone(spSkeleton_findBone(posed.skeleton.get(), "child"), c.expected,
                   std::string(c.mode) + " under " + c.parent);
    }
}

TEST(Pose, TheSkeletonPlacementAndFlipApplyAtTheRoot) {
    Posed posed = pose(skeletonJson(R"({"name": "root", "x": 5, "y": 7, "rotation": 90},
        {"name": "child", "parent": "root", "x": 10})"));
    ASSERT_NE(posed.skeleton, nullptr);
    spSkeleton* skeleton = posed.skeleton.get();
    skeleton->x = 100;
    skeleton->y = 200;
    skeleton->flipX = 1;
    spSkeleton_updateWorldTransform(skeleton);
    // Flipped: the root's x and its axes are mirrored, then the placement is added.
    expectBone(skeleton->root, {0, 1, 1, 0, 95, 207}, "root");
    expectBone(spSkeleton_findBone(skeleton, "child"), {0, 1, 1, 0, 95, 217}, "child");
}

namespace {

const char* const kArm = R"({"name": "root"},
    {"name": "upper", "parent": "root", "length": 10},
    {"name": "lower", "parent": "upper", "x": 10, "length": 10},
    {"name": "target", "parent": "root", "x": 10, "y": 10})";

float tipX(const spBone* bone) {
    return bone->worldX + bone->data->length * bone->a;
}
float tipY(const spBone* bone) {
    return bone->worldY + bone->data->length * bone->c;
}

} // namespace

TEST(Pose, OneBoneIkAimsAtTheTargetByItsMix) {
    struct Case {
        float mix;
        float expectedDegrees;
    } const cases[] = {{1, 45}, {0.5f, 22.5f}, {0, 0}};
    for (const Case& c : cases) {
        Posed posed =
            pose(skeletonJson(kArm, R"(, "ik": [{"name": "aim", "bones": ["upper"], "target": "target",
            "mix": )" + std::to_string(c.mix) +
                                        "}]"));
        ASSERT_NE(posed.skeleton, nullptr);
        const spBone* upper = spSkeleton_findBone(posed.skeleton.get(), "upper");
        EXPECT_NEAR(spBone_getWorldRotationX(const_cast<spBone*>(upper)), c.expectedDegrees, 0.01f) << c.mix;
    }
}

TEST(Pose, TwoBoneIkBendsBothWaysToReachTheTarget) {
    // Two bones of length 10 and a target at (10, 10): bending one way the upper bone stays at 0 degrees and
    // the lower turns 90; the other way the upper turns 90 and the lower points along x.
    struct Case {
        const char* bendPositive;
        float upperDegrees, lowerDegrees;
    } const cases[] = {{"true", 0, 90}, {"false", 90, 0}};
    for (const Case& c : cases) {
        Posed posed =
            pose(skeletonJson(kArm, std::string(R"(, "ik": [{"name": "leg", "bones": ["upper", "lower"],
            "target": "target", "bendPositive": )") +
                                        c.bendPositive + "}]"));
        ASSERT_NE(posed.skeleton, nullptr);
        spBone* upper = spSkeleton_findBone(posed.skeleton.get(), "upper");
        spBone* lower = spSkeleton_findBone(posed.skeleton.get(), "lower");
        EXPECT_NEAR(spBone_getWorldRotationX(upper), c.upperDegrees, 0.01f) << c.bendPositive;
        EXPECT_NEAR(spBone_getWorldRotationX(lower), c.lowerDegrees, 0.01f) << c.bendPositive;
        EXPECT_NEAR(tipX(lower), 10, 0.01f) << c.bendPositive;
        EXPECT_NEAR(tipY(lower), 10, 0.01f) << c.bendPositive;
    }
}

TEST(Pose, TwoBoneIkStretchesTowardsATargetOutOfReach) {
    Posed posed =
        pose(skeletonJson(R"({"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "target", "parent": "root", "x": 0, "y": 50})",
                          R"(, "ik": [{"name": "leg", "bones": ["upper", "lower"], "target": "target"}])"));
    ASSERT_NE(posed.skeleton, nullptr);
    spBone* upper = spSkeleton_findBone(posed.skeleton.get(), "upper");
    spBone* lower = spSkeleton_findBone(posed.skeleton.get(), "lower");
    // Straight towards the target: both bones at 90 degrees.
    EXPECT_NEAR(spBone_getWorldRotationX(upper), 90, 0.01f);
    EXPECT_NEAR(spBone_getWorldRotationX(lower), 90, 0.01f);
}

TEST(Pose, TransformConstraintsInTheirFourForms) {
    // "copy" at (0, 0) turned 10 degrees copies "leader" at (50, 0) turned 45 degrees, scaled 2x in x.
    const char* const bones = R"({"name": "root"},
        {"name": "leader", "parent": "root", "x": 50, "rotation": 45, "scaleX": 2},
        {"name": "copy", "parent": "root", "rotation": 10})";
    struct Case {
        const char* flags;
        float rotation, x, y, scaleX;
    } const cases[] = {
        // Absolute: the mixes move the bone towards the target's world values.
        {R"("rotateMix": 1, "translateMix": 0.5, "scaleMix": 1, "shearMix": 0)", 45, 25, 0, 2},
        // Relative: the target's world values are added, by mix.
        {R"("relative": true, "rotateMix": 1, "translateMix": 1, "scaleMix": 0, "shearMix": 0)", 55, 50, 0,
         1},
        // Local, absolute: the same in local values.
        {R"("local": true, "rotateMix": 0.5, "translateMix": 1, "scaleMix": 0, "shearMix": 0)", 27.5f, 50, 0,
         1},
        // Local, relative.
        {R"("local": true, "relative": true, "rotateMix": 1, "translateMix": 0, "scaleMix": 0, "shearMix": 0)",
         55, 0, 0, 1},
        // A scale offset is added to the target's scale, in each form.
        {R"("scaleX": 0.5, "rotateMix": 0, "translateMix": 0, "scaleMix": 1, "shearMix": 0)", 10, 0, 0, 2.5f},
        {R"("scaleX": 0.5, "relative": true, "rotateMix": 0, "translateMix": 0, "scaleMix": 1, "shearMix": 0)",
         10, 0, 0, 2.5f},
        {R"("scaleX": 0.5, "local": true, "rotateMix": 0, "translateMix": 0, "scaleMix": 0.5, "shearMix": 0)",
         10, 0, 0, 1.75f},
        {R"("scaleX": 0.5, "local": true, "relative": true, "rotateMix": 0, "translateMix": 0, "scaleMix": 1,
            "shearMix": 0)",
         10, 0, 0, 2.5f},
    };
    for (const Case& c : cases) {
        const std::string constraint = std::string(R"(, "transform": [{"name": "follow", "bones": ["copy"],
            "target": "leader", )") + c.flags +
                                       "}]";
        Posed posed = pose(skeletonJson(bones, constraint));
        ASSERT_NE(posed.skeleton, nullptr);
        spBone* copy = spSkeleton_findBone(posed.skeleton.get(), "copy");
        EXPECT_NEAR(spBone_getWorldRotationX(copy), c.rotation, 0.01f) << c.flags;
        EXPECT_NEAR(copy->worldX, c.x, kTolerance) << c.flags;
        EXPECT_NEAR(copy->worldY, c.y, kTolerance) << c.flags;
        EXPECT_NEAR(spBone_getWorldScaleX(copy), c.scaleX, kTolerance) << c.flags;
    }
}

TEST(Pose, PathConstraintsPlaceBonesAlongThePath) {
    // A straight path from (0, 0) to (100, 100) with handles at a third and two thirds (constant speed), and
    // a chain of two bones of length 25 placed from half way along it.
    const float k = 100.0f / 3;
    char vertices[256];
    std::snprintf(vertices, sizeof vertices, "[-10, -10, 0, 0, %f, %f, %f, %f, 100, 100, 110, 110]", k, k,
                  2 * k, 2 * k);
    const char* const bones = R"({"name": "root"},
        {"name": "first", "parent": "root", "length": 25},
        {"name": "second", "parent": "first", "x": 25, "length": 25})";
    for (const bool constantSpeed : {true, false}) {
        const std::string rest =
            std::string(R"(, "slots": [{"name": "rail", "bone": "root", "attachment": "rail"}],
            "path": [{"name": "along", "bones": ["first", "second"], "target": "rail", "position": 0.5,
                      "rotateMode": "chain"}],
            "skins": {"default": {"rail": {"rail": {"type": "path", "vertexCount": 6, "constantSpeed": )") +
            (constantSpeed ? "true" : "false") + R"(, "lengths": [141.42, 141.42],
                "vertices": )" +
            vertices + "}}}}";
        Posed posed = pose(skeletonJson(bones, rest));
        ASSERT_NE(posed.skeleton, nullptr);
        const spBone* first = spSkeleton_findBone(posed.skeleton.get(), "first");
        const spBone* second = spSkeleton_findBone(posed.skeleton.get(), "second");
        const float along = 141.421356f / 2, step = 25 / std::sqrt(2.0f);
        EXPECT_NEAR(first->worldX, along / std::sqrt(2.0f), 0.05f) << constantSpeed;
        EXPECT_NEAR(first->worldY, along / std::sqrt(2.0f), 0.05f) << constantSpeed;
        EXPECT_NEAR(second->worldX, along / std::sqrt(2.0f) + step, 0.05f) << constantSpeed;
        EXPECT_NEAR(spBone_getWorldRotationX(const_cast<spBone*>(first)), 45, 0.05f) << constantSpeed;
        EXPECT_NEAR(spBone_getWorldRotationX(const_cast<spBone*>(second)), 45, 0.05f) << constantSpeed;
    }
}

TEST(Pose, ConstraintsRunInTheirOrder) {
    // The transform constraint (order 0) turns "upper" before the IK (order 1) aims "lower": the IK wins for
    // "lower"; swapped, the copy of "lower"'s rotation happens before IK turned it.
    const char* const bones = R"({"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "root", "x": 20, "length": 10},
        {"name": "target", "parent": "root", "x": 20, "y": 10})";
    struct Case {
        int transformOrder, ikOrder;
        float upperDegrees;
    } const cases[] = {{0, 1, 0}, {1, 0, 90}};
    for (const Case& c : cases) {
        const std::string rest =
            R"(, "ik": [{"name": "aim", "order": )" + std::to_string(c.ikOrder) +
            R"(, "bones": ["lower"], "target": "target"}],
            "transform": [{"name": "copy", "order": )" +
            std::to_string(c.transformOrder) +
            R"(, "bones": ["upper"], "target": "lower", "rotateMix": 1, "translateMix": 0,
                "scaleMix": 0, "shearMix": 0}])";
        Posed posed = pose(skeletonJson(bones, rest));
        ASSERT_NE(posed.skeleton, nullptr);
        spBone* upper = spSkeleton_findBone(posed.skeleton.get(), "upper");
        spBone* lower = spSkeleton_findBone(posed.skeleton.get(), "lower");
        EXPECT_NEAR(spBone_getWorldRotationX(lower), 90, 0.01f);
        EXPECT_NEAR(spBone_getWorldRotationX(upper), c.upperDegrees, 0.01f)
            << "transform order " << c.transformOrder;
    }
}

TEST(Pose, WeightedMeshVerticesBlendTheirBones) {
    // One vertex weighted half to a bone at (0, 0) and half to a bone at (100, 0) turned 90 degrees, both
    // with the bind offset (10, 0): (10, 0) and (100, 10) averaged.
    const std::string json = skeletonJson(R"({"name": "root"},
        {"name": "left", "parent": "root"},
        {"name": "right", "parent": "root", "x": 100, "rotation": 90})",
                                          R"(, "slots": [{"name": "skin", "bone": "root", "attachment": "m"}],
        "skins": {"default": {"skin": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
            "triangles": [0, 1, 2],
            "vertices": [2, 1, 10, 0, 0.5, 2, 10, 0, 0.5, 1, 1, 0, 0, 1, 1, 2, 0, 0, 1]}}}})");
    Posed posed = pose(json);
    ASSERT_NE(posed.skeleton, nullptr);
    spSlot* slot = posed.skeleton->slots[0];
    ASSERT_NE(slot->attachment, nullptr);
    ASSERT_EQ(slot->attachment->type, SP_ATTACHMENT_MESH);
    auto* mesh = reinterpret_cast<spMeshAttachment*>(slot->attachment);
    ASSERT_EQ(mesh->super.worldVerticesLength, 6);
    float world[6];
    spVertexAttachment_computeWorldVertices(&mesh->super, slot, 0, 6, world, 0, 2);
    EXPECT_NEAR(world[0], 55, kTolerance);
    EXPECT_NEAR(world[1], 5, kTolerance);
    EXPECT_NEAR(world[2], 0, kTolerance);   // bone "left" at its origin
    EXPECT_NEAR(world[4], 100, kTolerance); // bone "right" at its origin
    EXPECT_NEAR(world[5], 0, kTolerance);
}

TEST(Pose, TwoBoneIkKeepsWhereAnEarlierConstraintPlacedTheChild) {
    // A transform constraint first moves "lower" to "anchor" (world (10, 5)); the IK that then bends "upper"
    // and "lower" towards "goal" starts from that placement, not from the child's own (10, 0).
    const char* const bones = R"({"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "anchor", "parent": "root", "x": 10, "y": 5},
        {"name": "goal", "parent": "root", "x": 15, "y": 5})";
    const char* const constraints = R"(,
        "transform": [{"name": "place", "order": 0, "bones": ["lower"], "target": "anchor", "rotateMix": 0,
                       "translateMix": 1, "scaleMix": 0, "shearMix": 0}],
        "ik": [{"name": "reach", "order": 1, "bones": ["upper", "lower"], "target": "goal"}])";
    Posed posed = pose(skeletonJson(bones, constraints));
    ASSERT_NE(posed.skeleton, nullptr);
    spBone* upper = spSkeleton_findBone(posed.skeleton.get(), "upper");
    spBone* lower = spSkeleton_findBone(posed.skeleton.get(), "lower");
    float localX = 0, localY = 0;
    spBone_worldToLocal(upper, lower->worldX, lower->worldY, &localX, &localY);
    EXPECT_NEAR(localX, 10, kTolerance);
    EXPECT_NEAR(localY, 5, kTolerance) << "the child stays where the first constraint put it";
    // And the chain still reaches: the child's tip is on the goal.
    EXPECT_NEAR(lower->worldX + 10 * lower->a, 15, 0.01f);
    EXPECT_NEAR(lower->worldY + 10 * lower->c, 5, 0.01f);
}
