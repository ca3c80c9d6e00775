// Per-frame cost of the skeleton runtime: animation state update and apply, world transforms (with IK) and
// the world vertices of every shown attachment, as the engine does them each frame.
//
// Three skeletons: the real editor exports of the fixtures (spineboy-ess, "run", regions only; spineboy-pro,
// 65 bones with IK and transform constraints and deforming meshes, a new animation every 120 frames with
// cross-fades of 0.2 s, in the loop the fixtures' cost figure was measured with) and a generated one of
// 82 bones and 41 slots: nine chains of eight bones, each chain ending in a two-bone IK towards its
// own target bone, 18 weighted meshes of 24 vertices (two bones each) and 23 regions, every chain bone
// turned by bezier keys and every target moved.
//
// Timing:   build/bin/bench_spine_runtime
// Instructions per frame (the figure the goal is stated in): count only inside runFrames, N frames:
//   valgrind --tool=callgrind --toggle-collect="*runFrames*" --callgrind-out-file=/tmp/cg.out
//       (continued) build/bin/bench_spine_runtime --frames=1000 --skeleton=generated
//   callgrind_annotate /tmp/cg.out | grep "PROGRAM TOTALS"    (divide by 1000)
// The fixtures' figure for spineboy-pro (loading left out): the whole program at 900 and at 300 frames,
//   valgrind --tool=callgrind --callgrind-out-file=/tmp/cg900.out build/bin/bench_spine_runtime --frames=900
//       (continued) --skeleton=pro        (and the same with --frames=300)
//   (total at 900 - total at 300) / 600
#include "spine/spine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string generatedSkeletonJson() {
    constexpr int kChains = 9, kChainBones = 8, kMeshVertices = 24;
    std::string bones = R"({"name": "root"})", slots, skins, ik, timelines;
    for (int c = 0; c < kChains; ++c) {
        for (int b = 0; b < kChainBones; ++b) {
            const std::string name = "c" + std::to_string(c) + "b" + std::to_string(b);
            const std::string parent =
                b == 0 ? "root" : "c" + std::to_string(c) + "b" + std::to_string(b - 1);
            bones += R"(, {"name": ")" + name + R"(", "parent": ")" + parent + R"(", "length": 20, "x": )" +
                     std::to_string(b == 0 ? c * 10 - 40 : 20) + R"(, "rotation": )" +
                     std::to_string(b == 0 ? 90 : 5) + "}";
            timelines += std::string(timelines.empty() ? "" : ", ") + '"' + name + R"(": {"rotate": [
                {"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
                {"time": 1, "angle": )" +
                         std::to_string(10 + b) + R"(, "curve": [0.25, 0, 0.75, 1]},
                {"time": 2, "angle": 0}]})";
        }
        const std::string target = "t" + std::to_string(c);
        bones += R"(, {"name": ")" + target + R"(", "parent": "root", "x": )" + std::to_string(c * 10 - 40) +
                 R"(, "y": 150})";
        timelines += R"(, ")" + target + R"(": {"translate": [{"time": 0, "x": 0, "y": 0},
            {"time": 1, "x": 20, "y": -30}, {"time": 2, "x": 0, "y": 0}]})";
        ik += std::string(ik.empty() ? "" : ", ") + R"({"name": "ik)" + std::to_string(c) +
              R"(", "order": )" + std::to_string(c) + R"(, "bones": ["c)" + std::to_string(c) + "b6\", \"c" +
              std::to_string(c) + R"(b7"], "target": ")" + target + R"("})";
    }
    // 41 slots: two weighted meshes and two regions per chain, five regions on the root.
    int slotCount = 0;
    auto addSlot = [&](const std::string& bone, const std::string& attachment) {
        const std::string name = "s" + std::to_string(slotCount++);
        slots += std::string(slots.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "bone": ")" + bone +
                 R"(", "attachment": "a"})";
        skins += std::string(skins.empty() ? "" : ", ") + '"' + name + R"(": {"a": )" + attachment + "}";
    };
    for (int c = 0; c < kChains; ++c) {
        for (int m = 0; m < 2; ++m) {
            const int first = 1 + c * 9 + m * 3; // bone indices: root is 0, each chain 8 bones and a target
            std::string uvs, vertices, triangles;
            for (int v = 0; v < kMeshVertices; ++v) {
                const float s = static_cast<float>(v % 2),
                            t = static_cast<float>(v / 2) / (kMeshVertices / 2 - 1);
                uvs += std::string(v ? ", " : "") + std::to_string(s) + ", " + std::to_string(t);
                vertices += std::string(v ? ", " : "") + "2, " + std::to_string(first) + ", " +
                            std::to_string(s * 10 - 5) + ", " + std::to_string(t * 20) + ", " +
                            std::to_string(1 - t) + ", " + std::to_string(first + 1) + ", " +
                            std::to_string(s * 10 - 5) + ", " + std::to_string(t * 20 - 20) + ", " +
                            std::to_string(t);
            }
            for (int q = 0; q + 3 < kMeshVertices; q += 2) {
                triangles += std::string(q ? ", " : "") + std::to_string(q) + ", " + std::to_string(q + 1) +
                             ", " + std::to_string(q + 2) + ", " + std::to_string(q + 1) + ", " +
                             std::to_string(q + 3) + ", " + std::to_string(q + 2);
            }
            addSlot("c" + std::to_string(c) + "b" + std::to_string(m * 3),
                    R"({"type": "mesh", "uvs": [)" + uvs + R"(], "triangles": [)" + triangles +
                        R"(], "vertices": [)" + vertices + R"(], "hull": 4})");
        }
        for (int r = 0; r < 2; ++r) {
            addSlot("c" + std::to_string(c) + "b" + std::to_string(6 + r),
                    R"({"x": 10, "rotation": -90, "width": 12, "height": 24})");
        }
    }
    while (slotCount < 41) {
        addSlot("root", R"({"y": 10, "width": 40, "height": 40})");
    }
    return R"({"skeleton": {"spine": "3.6.32"}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "ik": [)" + ik + R"(], "skins": {"default": {)" + skins +
           R"(}}, "animations": {"wave": {"bones": {)" + timelines + "}}}}";
}

// One loaded skeleton with its animation state, posed frame by frame.
class Rig {
public:
    // animation null: every animation in turn, 120 frames each, cross-faded.
    Rig(spSkeletonData* data, const char* animation, spAtlas* atlas = nullptr) : data_(data), atlas_(atlas) {
        skeleton_ = spSkeleton_create(data_);
        stateData_ = spAnimationStateData_create(data_);
        state_ = spAnimationState_create(stateData_);
        if (animation) {
            spAnimationState_setAnimationByName(state_, 0, animation, 1);
        } else {
            stateData_->defaultMix = 0.2f;
            cycling_ = true;
        }
        worldVertices_.resize(4096);
    }
    ~Rig() {
        spAnimationState_dispose(state_);
        spAnimationStateData_dispose(stateData_);
        spSkeleton_dispose(skeleton_);
        spSkeletonData_dispose(data_);
        spAtlas_dispose(atlas_);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    bool valid() const { return cycling_ || spAnimationState_getCurrent(state_, 0) != nullptr; }

    // Returns the number of world-vertex floats written, so the work cannot be optimised away.
    int frame(float dt) {
        if (cycling_ && frame_ % 120 == 0) {
            spAnimationState_setAnimation(state_, 0,
                                          data_->animations[(frame_ / 120) % data_->animationsCount], 1);
        }
        ++frame_;
        spSkeleton_update(skeleton_, dt);
        spAnimationState_update(state_, dt);
        spAnimationState_apply(state_, skeleton_);
        spSkeleton_updateWorldTransform(skeleton_);
        int floats = 0;
        for (int i = 0; i < skeleton_->slotsCount; ++i) {
            spSlot* slot = skeleton_->drawOrder[i];
            spAttachment* attachment = slot->attachment;
            if (!attachment) {
                continue;
            }
            if (attachment->type == SP_ATTACHMENT_REGION) {
                spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(attachment),
                                                        slot->bone, worldVertices_.data(), 0, 2);
                floats += 8;
            } else if (attachment->type == SP_ATTACHMENT_MESH ||
                       attachment->type == SP_ATTACHMENT_LINKED_MESH) {
                auto* mesh = reinterpret_cast<spVertexAttachment*>(attachment);
                if (mesh->worldVerticesLength <= static_cast<int>(worldVertices_.size())) {
                    spVertexAttachment_computeWorldVertices(mesh, slot, 0, mesh->worldVerticesLength,
                                                            worldVertices_.data(), 0, 2);
                    floats += mesh->worldVerticesLength;
                }
            }
        }
        return floats;
    }

    int bones() const { return skeleton_->bonesCount; }
    int slots() const { return skeleton_->slotsCount; }

private:
    spSkeletonData* data_;
    spAtlas* atlas_;
    bool cycling_ = false;
    int frame_ = 0;
    spSkeleton* skeleton_;
    spAnimationStateData* stateData_;
    spAnimationState* state_;
    std::vector<float> worldVertices_;
};

std::string fixtureFolder() {
    const std::string folder = std::string(VELMORA_SOURCE_DIR) + "/../shared/fixtures/spine-3.6";
    return std::filesystem::exists(folder + "/spineboy-ess.skel") ? folder : std::string();
}

std::unique_ptr<Rig> makeRig(const std::string& which) {
    if (which == "generated") {
        spSkeletonJson* json = spSkeletonJson_create(nullptr);
        spSkeletonData* data = spSkeletonJson_readSkeletonData(json, generatedSkeletonJson().c_str());
        if (!data) {
            std::fprintf(stderr, "generated skeleton: %s\n", json->error ? json->error : "?");
        }
        spSkeletonJson_dispose(json);
        return data ? std::make_unique<Rig>(data, "wave") : nullptr;
    }
    const std::string folder = fixtureFolder();
    if (folder.empty()) {
        return nullptr;
    }
    if (which == "pro") {
        spAtlas* atlas = spAtlas_createFromFile((folder + "/spineboy.atlas").c_str(), nullptr);
        spSkeletonBinary* binary = spSkeletonBinary_create(atlas);
        spSkeletonData* data =
            spSkeletonBinary_readSkeletonDataFile(binary, (folder + "/spineboy-pro.skel").c_str());
        spSkeletonBinary_dispose(binary);
        if (!data) {
            spAtlas_dispose(atlas);
            return nullptr;
        }
        return std::make_unique<Rig>(data, nullptr, atlas);
    }
    // The atlas is only needed for the regions' placement; without it the quads span their attachments.
    spSkeletonBinary* binary = spSkeletonBinary_create(nullptr);
    spSkeletonData* data =
        spSkeletonBinary_readSkeletonDataFile(binary, (folder + "/spineboy-ess.skel").c_str());
    spSkeletonBinary_dispose(binary);
    return data ? std::make_unique<Rig>(data, "run") : nullptr;
}

void benchmarkFrame(benchmark::State& state, const std::string& which) {
    std::unique_ptr<Rig> rig = makeRig(which);
    if (!rig || !rig->valid()) {
        state.SkipWithError("skeleton not available");
        return;
    }
    int floats = 0;
    for (auto _ : state) {
        floats = rig->frame(1 / 60.0f);
        benchmark::DoNotOptimize(floats);
    }
    state.counters["bones"] = rig->bones();
    state.counters["slots"] = rig->slots();
    state.counters["world_vertices"] = floats / 2;
    state.counters["ns_per_bone"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * rig->bones(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SpineFrameGenerated(benchmark::State& state) {
    benchmarkFrame(state, "generated");
}
void BM_SpineFrameRealExport(benchmark::State& state) {
    benchmarkFrame(state, "fixture");
}
void BM_SpineFrameCrossFadingExport(benchmark::State& state) {
    benchmarkFrame(state, "pro");
}
BENCHMARK(BM_SpineFrameGenerated);
BENCHMARK(BM_SpineFrameRealExport);
BENCHMARK(BM_SpineFrameCrossFadingExport);

// The counted frames: instruction counters collect inside this function only.
__attribute__((noinline)) int runFrames(Rig* rig, int frames) {
    int floats = 0;
    for (int i = 0; i < frames; ++i) {
        floats += rig->frame(1 / 60.0f);
    }
    return floats;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 0;
    std::string which = "generated";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            frames = std::atoi(argv[i] + 9);
        } else if (std::strncmp(argv[i], "--skeleton=", 11) == 0) {
            which = argv[i] + 11;
        }
    }
    if (frames > 0) {
        std::unique_ptr<Rig> rig = makeRig(which);
        if (!rig) {
            std::fprintf(stderr, "skeleton %s not available\n", which.c_str());
            return 1;
        }
        rig->frame(1 / 60.0f); // first frame sets up the mix data; not counted
        const int floats = runFrames(rig.get(), frames);
        std::printf("%s: %d bones, %d slots, %d frames, %d world-vertex floats per frame\n", which.c_str(),
                    rig->bones(), rig->slots(), frames, floats / frames);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
