// What a skeleton's frame submits, on generated skeletons of a chosen shape, without a display (read from
// the renderer's draw list): the render-object pool, the world-vertex limit, clipping ranges.
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "graphics/render/Mesh.h"
#include "graphics/renderer/Renderer.h"
#include "tests/engine/spineintegration/GeneratedSkeleton.h"
#include "tests/engine/spineintegration/SpineFixture.h"
#include "tests/support/ScratchFolder.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class SpinePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(project.Path().string());
        system.Initialize();
    }
    void TearDown() override {
        for (SpineAnimation* animation : std::vector<SpineAnimation*>(system.Animations())) {
            system.Remove(animation);
        }
        components.clear();
        spine_testing::FreeWorld();
        system.Shutdown();
        Engine::ResetForTesting();
    }

    SpineAnimation* Load(const std::string& name, const spine_testing::SkeletonShape& shape) {
        std::string error;
        EXPECT_TRUE(spine_testing::WriteGeneratedSkeleton(project.Path().string(), name, shape, error))
            << error;
        components.push_back(std::make_unique<SpineAnimation>(name));
        SpineAnimation* animation = components.back().get();
        EXPECT_TRUE(animation->IsLoaded()) << name;
        system.Add(animation);
        return animation;
    }

    // One frame: animation step, drawing; the objects the frame submitted, in submission order.
    std::vector<RenderInterface*> Frame(float dt) {
        renderer.GetDrawOrder().clear();
        system.OnUpdate(dt);
        system.Render(&renderer);
        return renderer.GetDrawOrder().getList();
    }

    testsupport::ScratchFolder project;
    SpineAnimationSystem system;
    Renderer renderer;
    std::vector<std::unique_ptr<SpineAnimation>> components;
};

// Objects of the pool, by address.
std::vector<RenderInterface*> Objects(std::vector<SpineRenderObject*>& pool, std::size_t count) {
    return {pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST_F(SpinePoolTest, ThePoolOfFiftyGrowsByUsedPlusTenOnlyWhenAnAttachmentFindsItFull) {
    struct Case {
        int visible;
        std::size_t poolAfterFirstFrame;
    };
    // 51: the 51st attachment finds 50 objects in use and adds 50 + 10.
    // 111: 110 are in use at the 111th, which adds 110 + 10.
    const Case cases[] = {{0, 50}, {1, 50}, {50, 50}, {51, 110}, {60, 110}, {110, 110}, {111, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE("visible attachments " + std::to_string(c.visible));
        spine_testing::SkeletonShape shape;
        shape.regions = c.visible;
        // Slots without attachment and bounding-box, point and path attachments make no object.
        shape.undrawnSlots = true;
        SpineAnimation* animation = Load("Regions" + std::to_string(c.visible), shape);
        ASSERT_EQ(animation->RenderPool().size(), SpineAnimation::kInitialPoolSize);
        const std::vector<RenderInterface*> before = Objects(animation->RenderPool(), 50);
        const std::vector<RenderInterface*> submitted = Frame(0.0f);
        std::vector<SpineRenderObject*>& pool = animation->RenderPool();
        EXPECT_EQ(pool.size(), c.poolAfterFirstFrame);
        ASSERT_EQ(submitted.size(), static_cast<std::size_t>(c.visible));
        // The first fifty stay the same objects; the submission is the pool's head in draw order.
        EXPECT_EQ(Objects(pool, 50), before);
        EXPECT_EQ(submitted, Objects(pool, submitted.size()));
        for (std::size_t i = 0; i < submitted.size(); ++i) {
            EXPECT_EQ(pool[i]->GetDrawIndex(), static_cast<int>(i));
            EXPECT_EQ(pool[i]->GetMesh().GetVertexCount(), 16) << "object " << i;
            EXPECT_EQ(pool[i]->GetMesh().GetIndiceCount(), 6) << "object " << i;
        }
        system.Remove(animation);
    }
}

TEST_F(SpinePoolTest, ALargeEnoughPoolIsReusedFrameAfterFrameAsAttachmentsComeAndGo) {
    spine_testing::SkeletonShape shape;
    shape.regions = 60;
    SpineAnimation* animation = Load("Sixty", shape);
    animation->SetAnimation("turn", true);
    ASSERT_EQ(Frame(0.0f).size(), 60u);
    std::vector<SpineRenderObject*>& pool = animation->RenderPool();
    const SpineRenderObject* const* storage = pool.data();
    const std::vector<RenderInterface*> objects = Objects(pool, pool.size());
    ASSERT_EQ(objects.size(), 110u);
    spSkeleton* skeleton = animation->getSpine().GetSkeleton();

    // Per frame: how many of the 60 slots hide their attachment, and what the frame must submit.
    struct Step {
        int hidden;
        std::size_t submitted;
    };
    const Step steps[] = {{0, 60}, {30, 30}, {60, 0}, {0, 60}, {0, 60}};
    int frame = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        for (int i = 0; i < skeleton->slotsCount; ++i) {
            spSlot_setToSetupPose(skeleton->slots[i]);
            if (i < step.hidden) {
                spSlot_setAttachment(skeleton->slots[i], nullptr);
            }
        }
        const std::vector<RenderInterface*> submitted = Frame(0.25f);
        EXPECT_EQ(submitted.size(), step.submitted);
        EXPECT_EQ(submitted, Objects(pool, step.submitted));
        EXPECT_EQ(pool.data(), storage) << "the pool's storage moved";
        EXPECT_EQ(Objects(pool, pool.size()), objects) << "the pool made or dropped objects";
    }
}

// The world-vertex buffer holds 1000 floats (500 vertices): a mesh that fills it is drawn whole; one vertex
// more and the mesh is left out, the slots after it still drawn.
TEST_F(SpinePoolTest, AMeshOfExactlyTheBufferIsDrawnAndALargerOneIsLeftOut) {
    spine_testing::SkeletonShape shape;
    shape.meshVertexCounts = {500, 501, 499, 4};
    Load("Meshes", shape);
    const std::vector<RenderInterface*> submitted = Frame(0.0f);
    struct Drawn {
        int vertices;
        int indices;
    };
    // 250, 249 and 2 columns: (columns - 1) x 6 indices.
    const Drawn expected[] = {{500, 249 * 6}, {499, 248 * 6}, {4, 6}};
    ASSERT_EQ(submitted.size(), 3u);
    for (std::size_t i = 0; i < submitted.size(); ++i) {
        SCOPED_TRACE("drawn mesh " + std::to_string(i));
        auto* object = static_cast<SpineRenderObject*>(submitted[i]);
        EXPECT_EQ(object->GetDrawIndex(), static_cast<int>(i));
        EXPECT_EQ(object->GetMesh().GetVertexCount(), expected[i].vertices * 4);
        EXPECT_EQ(object->GetMesh().GetIndiceCount(), expected[i].indices);
    }
}

// A clipping range ends at its end slot also in a frame where that slot shows nothing: the slots after it
// are drawn whole, not clipped away.
TEST_F(SpinePoolTest, ClippingEndsAtItsEndSlotAlsoWhenThatSlotShowsNothing) {
    spine_testing::SkeletonShape shape;
    shape.regions = 3; // region 0 inside the clipping polygon, regions 1 and 2 outside it
    shape.clipFirstRegion = true;
    SpineAnimation* animation = Load("Clipped", shape);
    spSlot* end = spSkeleton_findSlot(animation->getSpine().GetSkeleton(), "region1");
    ASSERT_NE(end, nullptr);
    for (bool endShown : {true, false}) {
        SCOPED_TRACE(endShown ? "end slot shown" : "end slot empty");
        spSlot_setToSetupPose(end);
        if (!endShown) {
            spSlot_setAttachment(end, nullptr);
        }
        const std::vector<RenderInterface*> submitted = Frame(0.0f);
        ASSERT_EQ(submitted.size(), endShown ? 3u : 2u);
        // Region 0 lies wholly inside: both its triangles are kept.
        EXPECT_EQ(static_cast<SpineRenderObject*>(submitted.front())->GetMesh().GetIndiceCount(), 6);
        // Region 2 comes after the end slot: its own quad, unclipped.
        Mesh& last = static_cast<SpineRenderObject*>(submitted.back())->GetMesh();
        EXPECT_EQ(last.GetVertexCount(), 16);
        EXPECT_EQ(last.GetIndiceCount(), 6);
    }
}

// A clipping range whose end slot never comes after it runs to the last slot and stops there: a slot drawn
// before the clipping attachment is whole in every frame, not cut by the range of the frame before.
TEST_F(SpinePoolTest, AClippingRangeThatNeverMeetsItsEndSlotStopsAfterTheLastSlot) {
    spine_testing::SkeletonShape shape;
    shape.regions = 3; // region 0 inside the clipping polygon, regions 1 and 2 outside it
    shape.clipFirstRegion = true;
    shape.clipEnd = "clip"; // its own slot, which is behind the range when the range starts
    SpineAnimation* animation = Load("OpenEnded", shape);
    spSkeleton* skeleton = animation->getSpine().GetSkeleton();
    // Region 2 first in draw order, before the clipping slot.
    spSlot* outside = spSkeleton_findSlot(skeleton, "region2");
    ASSERT_NE(outside, nullptr);
    spSlot** order = skeleton->drawOrder;
    int at = 0;
    while (order[at] != outside) {
        ++at;
    }
    for (; at > 0; --at) {
        order[at] = order[at - 1];
    }
    order[0] = outside;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<RenderInterface*> submitted = Frame(0.0f);
        ASSERT_FALSE(submitted.empty());
        Mesh& first = static_cast<SpineRenderObject*>(submitted.front())->GetMesh();
        EXPECT_EQ(first.GetVertexCount(), 16);
        EXPECT_EQ(first.GetIndiceCount(), 6);
    }
}

} // namespace
