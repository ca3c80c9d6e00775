// The skeleton component without a display: loading through the asset cache, records, animations, mixes,
// skins, tint and the animation events it files.
#include "engine/spineintegration/SpineAnimation.h"

#include "engine/events/EventSystem.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/FrameSpineEvents.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/spineintegration/SpineEvent.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "graphics/render/Texture.h"
#include "tests/engine/spineintegration/SpineFixture.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs against the demo project by default. Tests that need damaged files build a project in
// `scratch` and switch the loader's base path to it. The system belongs to the fixture and
// outlives the components declared in a test, which is why tests take them out with Remove before
// they end.
class SpineAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the base path and the system are set up on the fresh
        // engine and not on what an earlier test left.
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(spine_testing::kDemoProject);
        system.Initialize();
    }
    void TearDown() override {
        // The world is freed while the system is still running, and the engine is reset only after
        // the system has shut down.
        spine_testing::FreeWorld();
        system.Shutdown();
        Engine::ResetForTesting();
    }

    // The component record written to a scratch file and read back as a deserializer.
    std::unique_ptr<Deserializer> Record(const std::string& json) {
        const fs::path path = scratch.Path() / "record.json";
        // The temporary stream is closed at the end of this statement, so the text is completely
        // in the file when the next line opens it.
        std::ofstream(path) << json;
        auto reader = std::make_unique<Deserializer>(path.string());
        EXPECT_TRUE(reader->IsValid());
        return reader;
    }

    static std::vector<SpineEvent> AnimationEvents() { return ReadFrameSpineEvents(); }

    // Driven by hand through OnUpdate and Render, so a test decides the exact time step.
    SpineAnimationSystem system;
    testsupport::ScratchFolder scratch;
};

TEST_F(SpineAnimationTest, LoadsAtlasAndSkeletonWithPageTexturesFromTheAssetCache) {
    SpineAnimation ysel("Ysel");
    ASSERT_TRUE(ysel.IsLoaded());
    EXPECT_EQ(ysel.RenderPool().size(), SpineAnimation::kInitialPoolSize);
    spSkeleton* skeleton = ysel.getSpine().GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NE(spSkeleton_findBone(skeleton, "head"), nullptr);
    // The page image is the cached texture, shared by a second component of the same file.
    Texture* page = AssetLoader::Load<Texture>("Ysel.png", "Spine");
    spSlot* slot = nullptr;
    // Finds the first slot in draw order that shows a region. Empty slots have a null attachment
    // and have to be passed over.
    for (int i = 0; i < skeleton->slotsCount && slot == nullptr; ++i) {
        spAttachment* attachment = skeleton->drawOrder[i]->attachment;
        if (attachment != nullptr && attachment->type == SP_ATTACHMENT_REGION) {
            slot = skeleton->drawOrder[i];
        }
    }
    ASSERT_NE(slot, nullptr);
    // In the runtime a region attachment's rendererObject is its atlas region, and the
    // rendererObject of that region's page is the texture the loader supplied.
    auto* region =
        static_cast<spAtlasRegion*>(reinterpret_cast<spRegionAttachment*>(slot->attachment)->rendererObject);
    EXPECT_EQ(region->page->rendererObject, page);
    SpineAnimation second("Ysel");
    ASSERT_TRUE(second.IsLoaded());
    // Only the files are shared. Each component has its own skeleton, so that posing one does not
    // move the other.
    EXPECT_NE(second.getSpine().GetSkeleton(), skeleton);
}

TEST_F(SpineAnimationTest, BadFilesAreReportedByNameAndLeaveTheComponentInert) {
    const fs::path project = scratch.Path() / "project";
    fs::create_directories(project / "Spine");
    // The copy gets a new name but still names Ysel.png as its page, so that image is copied under
    // its old name.
    fs::copy_file(spine_testing::kDemoProject + "/Spine/Ysel.atlas", project / "Spine" / "Broken.atlas");
    fs::copy_file(spine_testing::kDemoProject + "/Spine/Ysel.png", project / "Spine" / "Ysel.png");
    std::ofstream(project / "Spine" / "Broken.skel") << "not a skeleton";
    // The demo atlas damaged in a number, and cut short after its first region (whole lines, so it reads).
    std::ifstream atlasFile(spine_testing::kDemoProject + "/Spine/Ysel.atlas");
    const std::string atlas{std::istreambuf_iterator<char>(atlasFile), std::istreambuf_iterator<char>()};
    const std::string place = "  xy: 60, 102";
    const std::size_t at = atlas.find(place);
    // Replaces "xy: 60, 102" with "xy: 60", so one of the two numbers is missing on that line and
    // the rest of the atlas is unchanged.
    std::ofstream(project / "Spine" / "Damaged.atlas")
        << atlas.substr(0, at) + "  xy: 60" + atlas.substr(at + place.size());
    // The cut falls just before the name "forearm", at the start of a line, so what remains is a
    // well-formed atlas with too few regions. With the intact skeleton beside it, the failure
    // appears only when the skeleton asks for a region that is gone.
    std::ofstream(project / "Spine" / "Cut.atlas") << atlas.substr(0, atlas.find("forearm\n"));
    fs::copy_file(spine_testing::kDemoProject + "/Spine/Ysel.skel", project / "Spine" / "Cut.skel");
    // From here on the loader looks in the scratch project, so the demo files can no longer stand
    // in for a missing or broken one.
    AssetLoader::Instance().SetBasePath(project.string());
    struct Case {
        const char* name;
        const char* message;
    };
    // Every case fails at a different stage: no atlas file, an atlas that reads but a skeleton
    // that does not, an atlas with a bad line, and two readable files that do not belong together.
    const Case cases[] = {
        {"Missing", "Atlas File failed to load : Missing.atlas (the file cannot be read)"},
        {"Broken", "Skeleton data File failed to load : Broken.skel"},
        {"Damaged", "Atlas File failed to load : Damaged.atlas (line 16: expected two whole numbers after "
                    "\"xy:\", found \"xy: 60\")"},
        {"Cut", "Skeleton data File failed to load : Cut.skel: its atlas Cut.atlas has no region \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        SpineAnimation animation(c.name);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(animation.IsLoaded());
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // The message must also name the folder that was searched, not just the file.
        EXPECT_NE(errors.find((project / "Spine").string()), std::string::npos) << errors;
        // Every operation is ignored.
        animation.SetAnimation("idle", true);
        animation.AddAnimation("jog", true, 0.0f);
        animation.SetAnimationTransition("idle", "jog", 0.2f);
        animation.SetSkin("Ysel_Blue");
        animation.ReloadAnimation();
        // The transition requested above was not recorded either: without a skeleton the call
        // leaves no trace, unlike mixes that come from a record.
        EXPECT_TRUE(animation.MixList().empty());
        EXPECT_TRUE(animation.RenderPool().empty());
        // The system must cope with a component that has no skeleton. Remove comes before the end
        // of the loop body, where the component is destroyed.
        system.Add(&animation);
        system.OnUpdate(0.1f);
        system.Render(nullptr);
        system.Remove(&animation);
    }
}

TEST_F(SpineAnimationTest, RecordLoadsTintFileAndMixesAndSavesThemAgain) {
    // The four tint values and the two durations differ, so a swapped channel or a mix stored in
    // the wrong direction would be noticed.
    auto reader = Record(R"({"Spine FileName": "Ysel", "Red": 0.5, "Green": 0.25, "Blue": 1.0, "Alpha": 0.75,
        "Mixes": [{"Start Animation": "idle", "End Animation": "jog", "Duration": 0.2},
                  {"Start Animation": "jog", "End Animation": "idle", "Duration": 0.4}],
        "Animation": "idle"})");
    SpineAnimation animation;
    animation.Load(*reader);
    ASSERT_TRUE(animation.IsLoaded());
    spSkeleton* skeleton = animation.getSpine().GetSkeleton();
    EXPECT_FLOAT_EQ(skeleton->r, 0.5f);
    EXPECT_FLOAT_EQ(skeleton->g, 0.25f);
    EXPECT_FLOAT_EQ(skeleton->a, 0.75f);
    // Track 0 is the one the component plays on. The record does not mention looping, so the check
    // below also fixes that a recorded animation loops.
    spTrackEntry* current = spAnimationState_getCurrent(animation.getSpine().GetAnimationState(), 0);
    ASSERT_NE(current, nullptr);
    EXPECT_STREQ(current->animation->name, "idle");
    EXPECT_TRUE(current->loop);
    spAnimationStateData* mixes = animation.getSpine().GetAnimationState()->data;
    spSkeletonData* data = skeleton->data;
    // Mixes have a direction: idle to jog takes 0.2 and jog to idle 0.4, so both lookups are
    // needed.
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(mixes, spSkeletonData_findAnimation(data, "idle"),
                                                spSkeletonData_findAnimation(data, "jog")),
                    0.2f);
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(mixes, spSkeletonData_findAnimation(data, "jog"),
                                                spSkeletonData_findAnimation(data, "idle")),
                    0.4f);

    const fs::path saved = scratch.Path() / "saved.json";
    {
        Serializer writer(saved.string());
        animation.Save(writer);
        // Nothing reaches the file before Finalize, and the writer is gone by the time the file is
        // opened again.
        writer.Finalize();
    }
    Deserializer again(saved.string());
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ(again.GetStringProperty("Spine FileName"), "Ysel");
    EXPECT_DOUBLE_EQ(again.GetDoubleProperty("Green"), 0.25);
    EXPECT_EQ(again.GetStringProperty("Animation"), "idle");
    again.StartArrayProperty("Mixes");
    std::vector<std::string> pairs;
    // NextObjectElement moves on to the next record and makes it the one the property calls read
    // from. It returns false after the last, and EndArrayProperty then leaves the array.
    while (again.NextObjectElement()) {
        pairs.push_back(again.GetStringProperty("Start Animation") + ">" +
                        again.GetStringProperty("End Animation"));
    }
    again.EndArrayProperty();
    // The saved order is the order in which the mixes were loaded.
    EXPECT_EQ(pairs, (std::vector<std::string>{"idle>jog", "jog>idle"}));
}

TEST_F(SpineAnimationTest, EmptyFileNameLoadsNothingAndMixesOfAFailedLoadAreKeptButNotApplied) {
    {
        auto reader = Record(R"({"Spine FileName": "", "Red": 1, "Green": 1, "Blue": 1, "Alpha": 1})");
        ::testing::internal::CaptureStderr();
        SpineAnimation animation;
        animation.Load(*reader);
        // An empty name means that no file is wanted, so nothing is reported, in contrast to a
        // name that cannot be found.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(animation.IsLoaded());
    }
    auto reader = Record(R"({"Spine FileName": "Nowhere", "Red": 1, "Green": 1, "Blue": 1, "Alpha": 1,
        "Mixes": [{"Start Animation": "a", "End Animation": "b", "Duration": 0.5}]})");
    ::testing::internal::CaptureStderr();
    SpineAnimation animation;
    animation.Load(*reader);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(animation.IsLoaded());
    // The list survives the failed load, so the recorded mixes are not lost from the component
    // although there is no skeleton to apply them to.
    ASSERT_EQ(animation.MixList().size(), 1u);
    EXPECT_EQ(animation.MixList()[0].endAnimation, "b");
}

TEST_F(SpineAnimationTest, SkinsAreSetRemovedAndUnknownNamesChangeNothing) {
    SpineAnimation ysel("Ysel");
    ASSERT_TRUE(ysel.IsLoaded());
    spSkeleton* skeleton = ysel.getSpine().GetSkeleton();
    ysel.SetSkin("Ysel_Blue");
    ASSERT_NE(skeleton->skin, nullptr);
    EXPECT_STREQ(skeleton->skin->name, "Ysel_Blue");
    // The skin set before has to stay: an unknown name is not treated as a request to remove it.
    // Only the empty name below does that.
    ysel.SetSkin("No Such Skin");
    ASSERT_NE(skeleton->skin, nullptr);
    EXPECT_STREQ(skeleton->skin->name, "Ysel_Blue");
    ysel.SetSkin("");
    EXPECT_EQ(skeleton->skin, nullptr);
}

TEST_F(SpineAnimationTest, AnimationsFileOneGlobalEventPerNotificationWithTheirNames) {
    SpineAnimation ysel("Ysel");
    ASSERT_TRUE(ysel.IsLoaded());
    system.Add(&ysel);
    ysel.SetAnimation("jog", true);
    // A step of 0 moves no time but still makes the runtime deliver what is pending.
    system.OnUpdate(0.0f);
    // The start, then the footstep keyed at time 0, even for a step of 0.
    std::vector<SpineEvent> events = AnimationEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, SpineEType::Start);
    EXPECT_EQ(events[0].animationName, "jog");
    // Only events keyed in the animation carry an event name; for the others it is empty.
    EXPECT_EQ(events[0].eventName, "");
    EXPECT_EQ(events[1].kind, SpineEType::UserEvent);
    EXPECT_EQ(events[1].animationName, "jog");
    EXPECT_EQ(events[1].eventName, "footstep");

    // A whole jog cycle: both footsteps and one completion.
    const float duration = spSkeletonData_findAnimation(ysel.getSpine().GetSkeleton()->data, "jog")->duration;
    // Drops the start and the first footstep, which were already checked, so the counts below
    // begin with the cycle itself.
    EventSystem::Instance().NewFrame();
    int footsteps = 0;
    int completions = 0;
    // The small margin carries the sum of the 1/60 steps past the end of the animation despite
    // rounding, yet stops long before a second completion.
    for (float t = 0.0f; t < duration + 0.01f; t += 1.0f / 60.0f) {
        system.OnUpdate(1.0f / 60.0f);
        // Events last for one frame only, so they are read after each step and before NewFrame
        // clears them.
        for (const SpineEvent& event : AnimationEvents()) {
            EXPECT_EQ(event.animationName, "jog");
            if (event.kind == SpineEType::UserEvent) {
                EXPECT_EQ(event.eventName, "footstep");
                ++footsteps;
            } else {
                EXPECT_EQ(event.eventName, "");
                completions += event.kind == SpineEType::Complete ? 1 : 0;
            }
        }
        EventSystem::Instance().NewFrame();
    }
    EXPECT_EQ(footsteps, 2);
    EXPECT_EQ(completions, 1);

    // Replacing the animation interrupts jog and starts idle.
    ysel.SetAnimation("idle", true);
    system.OnUpdate(0.0f);
    // Kind and animation are compared as pairs in one list, which checks the order too: jog is
    // interrupted before idle starts.
    std::vector<std::pair<SpineEType, std::string>> kinds;
    for (const SpineEvent& event : AnimationEvents()) {
        kinds.emplace_back(event.kind, event.animationName);
    }
    EXPECT_EQ(kinds, (std::vector<std::pair<SpineEType, std::string>>{{SpineEType::Interrupt, "jog"},
                                                                      {SpineEType::Start, "idle"}}));
    // `ysel` is destroyed at the end of this test while the system lives on in the fixture, so it
    // must be taken out first.
    system.Remove(&ysel);
}

TEST_F(SpineAnimationTest, RuntimeEventKindsMapInOrderAndAnythingElseIsUnknown) {
    EXPECT_EQ(SpineETypeOf(SP_ANIMATION_START), SpineEType::Start);
    EXPECT_EQ(SpineETypeOf(SP_ANIMATION_DISPOSE), SpineEType::Dispose);
    EXPECT_EQ(SpineETypeOf(SP_ANIMATION_EVENT), SpineEType::UserEvent);
    // The runtime's kinds run from 0 to 5, so 6 is the first number past the end and -1 the last
    // before the start. Both must give the same value, 255, which lies apart from the real kinds.
    EXPECT_EQ(static_cast<int>(SpineETypeOf(6)), 255);
    EXPECT_EQ(static_cast<int>(SpineETypeOf(-1)), 255);
}

TEST_F(SpineAnimationTest, TwoComponentsOfOneFileKeepTheirOwnAnimationState) {
    SpineAnimation first("Ysel");
    SpineAnimation second("Ysel");
    first.SetAnimation("jog", true);
    second.SetAnimation("idle", true);
    // Both components were loaded from the same file, so if they shared a state, the second call
    // would have replaced jog in the first as well.
    spTrackEntry* a = spAnimationState_getCurrent(first.getSpine().GetAnimationState(), 0);
    spTrackEntry* b = spAnimationState_getCurrent(second.getSpine().GetAnimationState(), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(a->animation->name, "jog");
    EXPECT_STREQ(b->animation->name, "idle");
    // Unknown names are ignored: the current animation stays.
    first.SetAnimation("no such animation", false);
    EXPECT_STREQ(spAnimationState_getCurrent(first.getSpine().GetAnimationState(), 0)->animation->name,
                 "jog");
}

TEST_F(SpineAnimationTest, QueuedAnimationsFollowInOrderAndReloadQueuesTheList) {
    SpineAnimation ysel("Ysel");
    ysel.SetAnimation("jump", false);
    ysel.AddAnimation("fall", true, 0.0f);
    // No update runs in this test, so jump remains the current entry and the pointer stays good to
    // the end.
    spTrackEntry* current = spAnimationState_getCurrent(ysel.getSpine().GetAnimationState(), 0);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current->next, nullptr);
    EXPECT_STREQ(current->next->animation->name, "fall");
    ysel.AnimationList() = {{"land", false, 0.0f}, {"idle", true, 0.0f}};
    // Reloading adds the list behind whatever is already queued; it does not replace jump or fall.
    ysel.ReloadAnimation();
    std::vector<std::string> queue;
    // Each entry points to the one that follows it, so walking `next` from the current entry gives
    // the whole queue in playing order.
    for (spTrackEntry* entry = current; entry != nullptr; entry = entry->next) {
        queue.emplace_back(entry->animation->name);
    }
    EXPECT_EQ(queue, (std::vector<std::string>{"jump", "fall", "land", "idle"}));
}

TEST_F(SpineAnimationTest, FactoryBuildsTheComponentAndCloneLoadsTheSameFileInWhite) {
    auto reader = Record("{}");
    // The component is looked up by the name it has in records, "class" included. The caller owns
    // the result, and so does the caller of Clone below.
    std::unique_ptr<Component> built(
        ComponentBuilder::Instance().BuildComponent("class SpineAnimation", *reader));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Type(), SpineAnimation::GetType());
    SpineAnimation ysel("Ysel");
    // A tint other than white is needed to see that the clone does not take it over: blue is 0.4
    // here and 1 in the copy.
    ysel.SetColor(0.2f, 0.3f, 0.4f, 0.5f);
    EXPECT_FLOAT_EQ(ysel.getSpine().GetSkeleton()->b, 0.4f);
    std::unique_ptr<Component> copy(ysel.Clone());
    auto* clone = static_cast<SpineAnimation*>(copy.get());
    ASSERT_TRUE(clone->IsLoaded());
    EXPECT_EQ(clone->GetFileName(), "Ysel");
    EXPECT_FLOAT_EQ(clone->getSpine().GetSkeleton()->b, 1.0f);
}

TEST_F(SpineAnimationTest, DrawingWithoutARendererFillsOnePooledObjectPerVisibleAttachment) {
    SpineAnimation ysel("Ysel");
    system.Add(&ysel);
    // The step of 0 lets the system pose the skeleton before anything is drawn.
    system.OnUpdate(0.0f);
    spSkeleton* skeleton = ysel.getSpine().GetSkeleton();
    // Counts only regions and meshes, since clipping, bounding boxes, points and paths are not
    // drawn and must not use up a pooled object.
    int drawable = 0;
    for (int i = 0; i < skeleton->slotsCount; ++i) {
        spAttachment* attachment = skeleton->drawOrder[i]->attachment;
        drawable += attachment != nullptr &&
                    (attachment->type == SP_ATTACHMENT_REGION || attachment->type == SP_ATTACHMENT_MESH);
    }
    // Without this check a skeleton with nothing to draw would let the loop below pass without
    // testing anything.
    ASSERT_GT(drawable, 0);
    system.Render(nullptr);
    // Draw values grow by 0.001 per attachment in draw order.
    for (int i = 0; i < drawable; ++i) {
        // The third attachment, i = 2, is expected at 0.002. The pool is filled from the front, so
        // its index is the place in draw order.
        EXPECT_NEAR(ysel.RenderPool()[static_cast<std::size_t>(i)]->getDrawValue(),
                    0.001f * static_cast<float>(i), 1e-6f);
        EXPECT_NE(ysel.RenderPool()[static_cast<std::size_t>(i)]->GetTexture(), nullptr);
    }
    system.Remove(&ysel);
}

// A page image that is missing, cut short or not an image is reported by name, and the skeleton then
// draws nothing: an empty texture would show its attachments as black shapes.
TEST_F(SpineAnimationTest, AnUnreadablePageImageIsReportedAndNothingIsDrawn) {
    std::string png;
    {
        std::ifstream in(spine_testing::kDemoProject + "/Spine/Ysel.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Makes sure there is enough data for both cuts below to be real ones.
    ASSERT_GT(png.size(), 100u);
    struct Case {
        const char* name;
        std::string bytes; // no file when empty
    };
    // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte header chunk. This case
    // therefore looks like an image and states its size, but holds no pixels.
    const Case cases[] = {
        {"missing", ""}, {"cut", png.substr(0, png.size() / 2)}, {"header", png.substr(0, 33)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path project = scratch.Path() / c.name;
        fs::create_directories(project / "Spine");
        fs::copy_file(spine_testing::kDemoProject + "/Spine/Ysel.atlas", project / "Spine" / "Ysel.atlas");
        fs::copy_file(spine_testing::kDemoProject + "/Spine/Ysel.skel", project / "Spine" / "Ysel.skel");
        if (!c.bytes.empty()) {
            std::ofstream(project / "Spine" / "Ysel.png", std::ios::binary) << c.bytes;
        }
        // Each case has its own project folder, so the image found for one case cannot be used for
        // the next.
        AssetLoader::Instance().SetBasePath(project.string());
        ::testing::internal::CaptureStderr();
        SpineAnimation ysel("Ysel");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find((project / "Spine" / "Ysel.png").string()), std::string::npos) << errors;
        system.Add(&ysel);
        system.OnUpdate(0.0f);
        system.Render(nullptr);
        // The pool may still hold its objects; what matters is that none of them has a texture to
        // draw with.
        for (SpineRenderObject* object : ysel.RenderPool()) {
            EXPECT_EQ(object->GetTexture(), nullptr);
        }
        system.Remove(&ysel);
    }
}

// Unknown names change nothing and say so once.
TEST_F(SpineAnimationTest, UnknownAnimationAndSkinNamesAreLoggedOnce) {
    SpineAnimation ysel("Ysel");
    ASSERT_TRUE(ysel.IsLoaded());
    // Counts how often the name occurs, wherever it stands in the text. None of the names used
    // below is part of another, so each count belongs to one call.
    const auto linesNaming = [](const std::string& text, const std::string& name) {
        int count = 0;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            ++count;
        }
        return count;
    };
    ::testing::internal::CaptureStdout();
    // Five ways to pass an unknown name, each with a name of its own, so that the output shows
    // which call spoke and whether it did so twice.
    ysel.SetAnimation("NoSuchAnimation", true);
    ysel.AddAnimation("NoSuchQueued", true, 0.0f);
    ysel.SetSkin("NoSuchSkin");
    // The start animation exists, so the message has to be about the end of the mix.
    ysel.SetAnimationTransition("idle", "NoSuchMixEnd", 0.2f);
    ysel.AnimationList() = {{"NoSuchReloaded", true, 0.0f}};
    // The list itself accepts any name. The unknown one is noticed only when the list is queued
    // here.
    ysel.ReloadAnimation();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesNaming(out, "NoSuchAnimation"), 1) << out;
    EXPECT_EQ(linesNaming(out, "NoSuchQueued"), 1) << out;
    EXPECT_EQ(linesNaming(out, "NoSuchSkin"), 1) << out;
    EXPECT_EQ(linesNaming(out, "NoSuchReloaded"), 1) << out;
    EXPECT_EQ(linesNaming(out, "NoSuchMixEnd"), 1) << out;
}

} // namespace

TEST_F(SpineAnimationTest, ATintChannelOfExactlyZeroStaysZero) {
    // Zero is a real value here and must not be taken for a missing property, which would turn the
    // channel white.
    auto reader = Record(R"({"Spine FileName": "Ysel", "Red": 0, "Green": 0.5, "Blue": 0, "Alpha": 0})");
    SpineAnimation animation;
    animation.Load(*reader);
    ASSERT_TRUE(animation.IsLoaded());
    const spSkeleton* skeleton = animation.getSpine().GetSkeleton();
    EXPECT_EQ(skeleton->r, 0.0f);
    // 0.5 has an exact float, so even this channel can be compared without a tolerance.
    EXPECT_EQ(skeleton->g, 0.5f);
    EXPECT_EQ(skeleton->b, 0.0f);
    EXPECT_EQ(skeleton->a, 0.0f);
}

TEST_F(SpineAnimationTest, ASecondSkeletonTakesTheMixesAgain) {
    auto reader = Record(R"({"Spine FileName": "Ysel", "Red": 1, "Green": 1, "Blue": 1, "Alpha": 1,
        "Mixes": [{"Start Animation": "idle", "End Animation": "jog", "Duration": 0.3}]})");
    SpineAnimation animation;
    animation.Load(*reader);
    // Mixes are stored with the animation state, which is replaced together with the skeleton. The
    // component has to apply its list again, or the lookup below would give the default mix.
    animation.init("Ysel"); // a second skeleton replaces the first
    ASSERT_TRUE(animation.IsLoaded());
    // Both pointers are fetched after init, since those of the first skeleton would no longer be
    // valid.
    spAnimationStateData* mixes = animation.getSpine().GetAnimationState()->data;
    spSkeletonData* data = animation.getSpine().GetSkeleton()->data;
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(mixes, spSkeletonData_findAnimation(data, "idle"),
                                                spSkeletonData_findAnimation(data, "jog")),
                    0.3f);
}

TEST_F(SpineAnimationTest, AnUpdatePlacesTheBonesOfTheNewPose) {
    // Posed first, placed second: placing the bones again changes nothing.
    SpineAnimation animation("Ysel");
    ASSERT_TRUE(animation.IsLoaded());
    animation.SetAnimation("jog", true);
    system.Add(&animation);
    // A step into the animation, so the pose differs from the one set up at loading.
    system.OnUpdate(0.25f);
    system.Remove(&animation);
    spSkeleton* skeleton = animation.getSpine().GetSkeleton();
    // Three numbers per bone, one after the other: bone i is found at 3 * i, 3 * i + 1 and 3 * i +
    // 2. The a value of the matrix shows changes of rotation and scale that the position would
    // miss.
    std::vector<float> placed;
    for (int i = 0; i < skeleton->bonesCount; ++i) {
        placed.insert(placed.end(),
                      {skeleton->bones[i]->worldX, skeleton->bones[i]->worldY, skeleton->bones[i]->a});
    }
    // Recomputes the world transforms from the present pose. Had the update placed the bones
    // before posing them, the stored numbers would belong to the earlier pose and differ from
    // these.
    spSkeleton_updateWorldTransform(skeleton);
    for (int i = 0; i < skeleton->bonesCount; ++i) {
        // Compared exactly, because the same calculation on the same pose has to give the same
        // bits.
        EXPECT_EQ(skeleton->bones[i]->worldX, placed[3 * i]) << skeleton->bones[i]->data->name;
        EXPECT_EQ(skeleton->bones[i]->worldY, placed[3 * i + 1]) << skeleton->bones[i]->data->name;
        EXPECT_EQ(skeleton->bones[i]->a, placed[3 * i + 2]) << skeleton->bones[i]->data->name;
    }
}
