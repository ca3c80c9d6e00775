#pragma once

#include "tools/artgen/SkeletonParts.h"
#include "tools/skelgen/Rig.h"

#include <string>
#include <vector>

// One skeleton of the demo project: the file name its `.json`, `.skel`, `.atlas` and page `.png` share, the
// part images packed into its page, and the function that rigs and animates it.
struct SkeletonRecipe {
    std::string name;
    std::vector<PartImage> (*images)();
    void (*build)(Rig& rig);
};

// The demo project's skeletons (written to demo/Spine).
const std::vector<SkeletonRecipe>& Skeletons();
// Skeletons for measuring the runtime (written to tools/bench/skeletons).
const std::vector<SkeletonRecipe>& BenchmarkSkeletons();

std::vector<PartImage> ThicketImages();

namespace rigs {

void Ysel(Rig& rig);
void YselNoLantern(Rig& rig);
void LanternPlant(Rig& rig);
void PlatformPlant(Rig& rig);
void PlatformPlantRoots(Rig& rig);
void CurtainPlant(Rig& rig);
void BouncePlant(Rig& rig);
void BouncePlantBase(Rig& rig);
void Thicket(Rig& rig);

// Keys of a + b sin(2 pi (t / period + phase)) sampled `steps` times over one period, so a loop closes.
std::vector<Key1> Wave(float period, float amplitude, float phase, int steps = 8, float base = 0.0f);

} // namespace rigs
