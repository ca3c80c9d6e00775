#pragma once

#include "tools/artgen/Canvas.h"

#include <string>
#include <vector>

// The images a skeleton is built from: one per body part, each drawn upright (a limb from its top joint
// down, a leaf from its base on the left to its tip on the right) so the rig can place it by its joints.
struct PartImage {
    std::string name;
    Canvas canvas;
};

namespace parts {

std::vector<PartImage> Ysel();
std::vector<PartImage> LanternPlant();
std::vector<PartImage> PlatformPlant();
std::vector<PartImage> PlatformPlantRoots();
std::vector<PartImage> CurtainPlant();
std::vector<PartImage> BouncePlant();
std::vector<PartImage> BouncePlantBase();

} // namespace parts
